// The topic editor's paragraph comparison of two generated, laid-out topics of 5,000
// paragraphs with 50 one-cell and 150 4x4 tables: both lists, the comparison and the
// positions of the bands. The peer is GNU diff over the plain-text exports of the same two
// documents, which reads, splits and compares every line.

#include "editor/core/QZCompareList.h"
#include "richtext/model/RVExport.h"
#include "richtext/model/RVLayout.h"
#include "richtext/model/RVParaInfo.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "topic/QZTopicDocument.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kParagraphs = 5000;
constexpr int kOneCellTables = 50;
constexpr int kGridTables = 150;
constexpr int kLayoutWidth = 700;

// One side: its document, laid out once.
struct Side
{
    TQZTopicDocument Document;
    std::unique_ptr<rv::TRVLayout> Layout;
};

void AddTable(rv::TCustomRVData& AData, int ASize, const QString& AText)
{
    auto table = std::make_unique<rv::TRVTableItemInfo>(ASize, ASize, &AData);
    for (int row = 0; row < ASize; ++row) {
        for (int col = 0; col < ASize; ++col) {
            rv::TRVTableCellData* cell = table->Cells(row, col);
            cell->Clear();
            cell->AddNL(AText + QStringLiteral(" %1.%2").arg(row).arg(col), 0, 1);
        }
    }
    AData.AddItem(std::move(table));
}

// Every tenth paragraph of the translation reads differently, and it has one more at the end.
std::unique_ptr<Side> Generated(bool ATranslation)
{
    auto side = std::make_unique<Side>();
    side->Document.Style().ParaStyles().Add().StyleName = QStringLiteral("Normal");
    rv::TCustomRVData& data = side->Document.RVData();
    const int tableEvery = kParagraphs / (kOneCellTables + kGridTables);
    int tables = 0;
    for (int index = 0; index < kParagraphs; ++index) {
        const QString text =
            ATranslation && index % 10 == 0
                ? QStringLiteral("Absatz %1 mit übersetztem Text über die Notizen").arg(index)
                : QStringLiteral("Paragraph %1 with some text about the notes").arg(index);
        if (index % tableEvery == tableEvery - 1 && tables < kOneCellTables + kGridTables)
            AddTable(data, tables++ % 4 == 0 ? 1 : 4, text);
        else
            data.AddNL(text, 0, 1);
    }
    if (ATranslation)
        data.AddNL(QStringLiteral("Ein Absatz mehr"), 0, 1);
    side->Layout = std::make_unique<rv::TRVLayout>(data, side->Document.Style());
    side->Layout->Format(kLayoutWidth);
    return side;
}

struct Pair
{
    std::unique_ptr<Side> Master = Generated(false);
    std::unique_ptr<Side> Translation = Generated(true);
    QTemporaryDir Folder;

    static Pair& Get()
    {
        static Pair pair;
        return pair;
    }
    QString Export(const Side& ASide, const QString& AName) const
    {
        const QString path = Folder.filePath(AName);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(rv::SaveTextToString(const_cast<Side&>(ASide).Document.RVData()).toUtf8());
        return path;
    }
};

void BM_TopicCompare(benchmark::State& state)
{
    Pair& pair = Pair::Get();
    for (auto _ : state) {
        auto list = BuildRVComparisonStruct(pair.Master->Document.RVData());
        CompareRVComparisonStruct(*list, *BuildRVComparisonStruct(pair.Translation->Document.RVData()),
                                  false);
        RecalcCompareStruct(*list, {pair.Master->Layout.get(), pair.Translation->Layout.get()}, 8);
        benchmark::DoNotOptimize(list->Count());
    }
}

void BM_GnuDiffOfTextExports(benchmark::State& state)
{
    Pair& pair = Pair::Get();
    const QString master = pair.Export(*pair.Master, QStringLiteral("master.txt"));
    const QString translation = pair.Export(*pair.Translation, QStringLiteral("translation.txt"));
    for (auto _ : state) {
        QProcess diff;
        diff.setStandardOutputFile(QProcess::nullDevice());
        diff.start(QStringLiteral("diff"), {master, translation});
        // 1 only says that the files differ.
        if (!diff.waitForFinished(-1) || diff.exitCode() > 1)
            state.SkipWithError("diff failed");
    }
}

} // namespace

BENCHMARK(BM_TopicCompare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GnuDiffOfTextExports)->Unit(benchmark::kMillisecond);
