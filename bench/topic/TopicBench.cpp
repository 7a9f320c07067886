// Topic XML in TopicXMLBench.cpp. The work after a topic is read (normalisation, style classes applied to the
// styles, the tables and the pictures) on generated documents of 10,000 and 100,000 items, and the word count
// beside ICU's word break iterator over the same text.
#include "core/delphi/StringList.h"
#include "project/styles/QZRVStyleTemplate.h"
#include "richtext/model/QZPackedTag.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "topic/QZLink.h"
#include "topic/QZRVNormalize.h"
#include "topic/QZTopicDocument.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

namespace {

// Periods for the special items in Build. Lists fall on indices that are multiples of 12, which
// are always case 0. Pictures fall on index % 30 == 2 and tables on index % 300 == 2, both of
// which are always case 2.
constexpr int PictureEvery = 30;
constexpr int TableEvery = 300;
constexpr int ListEvery = 12;

// Templates by style class name, as a style sheet lists them.
class TTemplates
{
public:
    // The list stores a raw pointer, and the vector keeps ownership. Moving the unique_ptr
    // afterwards does not change the pointer the list holds.
    void Add(const QString& name, const QString& lines)
    {
        auto styleTemplate = std::make_unique<TQZRVStyleTemplate>(name);
        styleTemplate->Items().SetText(lines);
        FList.AddObject(name, styleTemplate.get());
        FTemplates.push_back(std::move(styleTemplate));
    }
    const delphi::TStrings* List() const { return &FList; }

private:
    delphi::TStringList FList;
    std::vector<std::unique_ptr<TQZRVStyleTemplate>> FTemplates;
};

struct TStyleSheet
{
    // Each template is a set of CRLF-separated key=value lines. There is one text group, one table
    // group ("Grid") and one image group ("Wide").
    TStyleSheet()
    {
        Text.Add("Normal", "Fontname0=Arial\r\nSize0=10");
        Text.Add("Heading1", "Size0=16\r\nBold0=1\r\nNextName=Normal\r\nSpaceBefore0=12");
        Text.Add("Emphasis", "Italic0=1\r\nColor0=8388608");
        Tables.Add("Grid",
                   "TableBorderWidth0=1\r\nTableCellPadding0=2\r\nTableAltRowBackgroundColor0=15790320");
        Images.Add("Wide", "ImageWidth0=-80\r\nImageBorderStyle0=2\r\nImageBorderWidth0=1");
    }
    TTemplates Text;
    TTemplates Tables;
    TTemplates Images;
};

const TStyleSheet& Sheet()
{
    static const TStyleSheet sheet;
    return sheet;
}

// Afterwards, text styles 0–2 are Normal, Heading1 and Emphasis, and paragraph styles 0–1 are
// Normal and Heading1. This covers every styleNo and ParaNo that Build uses. The single list style
// has one bullet level.
void AddStyles(rv::TRVStyle& style)
{
    style.TextStyles()[0].StyleName = "Normal";
    style.ParaStyles()[0].StyleName = "Normal";
    for (const char* name : {"Heading1", "Emphasis"})
        style.TextStyles().Add().StyleName = name;
    style.ParaStyles().Add().StyleName = "Heading1";
    rv::TRVListInfo& list = style.ListStyles().Add();
    list.Levels.emplace_back().FormatStringW = QStringLiteral("\u2022");
}

// A third of the items is a paragraph's first text, a third an empty item or text that
// joins the one before, a third text of another style, a picture, a list paragraph or a
// table.
void Build(TQZTopicDocument& document, int count)
{
    rv::TCustomRVData& data = document.RVData();
    AddStyles(document.Style());
    for (int index = 0; index < count; ++index) {
        std::unique_ptr<rv::TCustomRVItemInfo> item;
        // Changes every three items: indices 0–2 give 0, 3–5 give 1, 6–8 give 2, and 9 gives 0
        // again.
        const int styleNo = (index / 3) % 3;
        switch (index % 3) {
        case 0:
            if (index % ListEvery == 0) {
                auto marker = std::make_unique<rv::TRVMarkerItemInfo>();
                marker->ListNo = 0;
                item = std::move(marker);
            } else {
                item =
                    std::make_unique<rv::TRVTextItemInfo>(styleNo, QStringLiteral("Words of a paragraph "));
                // Paragraph style 1, Heading1, is used only when the text style is 1.
                item->ParaNo = styleNo == 1 ? 1 : 0;
            }
            break;
        case 1:
            item = std::make_unique<rv::TRVTextItemInfo>(styleNo,
                                                         index % 2 ? QString() : QStringLiteral("joined "));
            item->ItemOptions.Include(rv::rvioSameAsPrev);
            break;
        default:
            // The table test comes first, so index 2 or 302 gives a table even though it also
            // matches the picture period. Index 32 gives a picture.
            if (index % TableEvery == 2) {
                auto table = std::make_unique<rv::TRVTableItemInfo>(4, 3, &data);
                table->Tag = SetPackedTagValue(QString(), "STYLECLASS", "Grid");
                table->Cells(0, 0)->SetItemTextRaw(0, "cell text");
                data.AddItem(std::move(table));
                // The table is added here, so the rvioSameAsPrev flag and the shared AddItem below
                // are skipped.
                continue;
            } else if (index % PictureEvery == 2) {
                auto picture = std::make_unique<TQZLink>(&data);
                picture->SetObjectType(otPicture);
                picture->SetObjectDisplay(odPicture);
                picture->ImageStyleClass = "Wide";
                picture->Text = "Caption";
                item = std::move(picture);
            } else {
                // (styleNo + 1) % 3 gives a text style different from the one the paragraph
                // started with.
                item = std::make_unique<rv::TRVTextItemInfo>((styleNo + 1) % 3, QStringLiteral("end."));
            }
            item->ItemOptions.Include(rv::rvioSameAsPrev);
            break;
        }
        data.AddItem(std::move(item));
    }
}

// Each run works on a freshly built document, as after a read.
template <class TWork> void RunOnFreshDocuments(benchmark::State& state, TWork work)
{
    // Building and freeing the document happen with timing paused, so each pass times only the
    // work on a fresh document.
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<TQZTopicDocument>();
        Build(*document, int(state.range(0)));
        state.ResumeTiming();
        work(*document);
        benchmark::DoNotOptimize(document->RVData().ItemCount());
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Topic_NormalizeRVData(benchmark::State& state)
{
    RunOnFreshDocuments(state, [](TQZTopicDocument& document) { NormalizeRVData(document.RVData()); });
}
BENCHMARK(Topic_NormalizeRVData)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void Topic_UpdateStyles(benchmark::State& state)
{
    RunOnFreshDocuments(
        state, [](TQZTopicDocument& document) { document.UpdateStyles(Sheet().Text.List(), smScreen); });
}
BENCHMARK(Topic_UpdateStyles)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void Topic_UpdateTablesAndPictures(benchmark::State& state)
{
    RunOnFreshDocuments(state, [](TQZTopicDocument& document) {
        document.UpdateTablesAndPictures(Sheet().Tables.List(), Sheet().Images.List(), smScreen);
    });
}
BENCHMARK(Topic_UpdateTablesAndPictures)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void Topic_WordCount(benchmark::State& state)
{
    // The document is built once, and WordCount is repeated on it. The counters are zeroed before
    // every call, and the last word total is reported.
    TQZTopicDocument document;
    Build(document, int(state.range(0)));
    int words = 0;
    for (auto _ : state) {
        int chars = 0;
        int spaces = 0;
        int paras = 0;
        words = 0;
        document.WordCount(words, chars, spaces, paras, false, false);
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = words;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Topic_WordCount)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ICU's word boundaries over the document's plain text: words are the segments its rules
// give a word status.
void ICU_WordBreakIterator(benchmark::State& state)
{
    TQZTopicDocument document;
    Build(document, int(state.range(0)));
    // The plain text is taken once, outside the timing, so only the iteration over it is measured.
    const QString text = document.AsText(0, false);
    const icu::UnicodeString unicode(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    // createWordInstance hands ownership to the caller; the unique_ptr deletes the iterator.
    std::unique_ptr<icu::BreakIterator> words(
        icu::BreakIterator::createWordInstance(icu::Locale::getUS(), status));
    if (U_FAILURE(status)) {
        state.SkipWithError("no word break iterator");
        return;
    }
    int count = 0;
    for (auto _ : state) {
        // setText restarts the iterator at the start of the text on every pass.
        words->setText(unicode);
        count = 0;
        // Only segments with a word rule status are counted, so runs of spaces and punctuation are
        // not.
        for (int32_t end = words->next(); end != icu::BreakIterator::DONE; end = words->next())
            if (words->getRuleStatus() != UBRK_WORD_NONE)
                ++count;
        benchmark::DoNotOptimize(count);
    }
    state.counters["words"] = count;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ICU_WordBreakIterator)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
