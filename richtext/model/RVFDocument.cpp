/*
 * Reads and writes the document stream. It holds a signature line, optional style sections and
 * document properties, then "ITEMS" and the item list. Loading and inserting both parse the whole
 * stream into a scratch document first, then check that every style number the items use exists in
 * the collection they will meet. Only after that do they change the target. Loading replaces the
 * style collections the stream carries, and then the items. Inserting merges incoming styles into
 * existing ones and renumbers the items through the resulting maps before moving them in.
 * NotifyItemsLoaded runs last, once the items sit in their document.
 */
#include "richtext/model/RVFDocument.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVFItems.h"
#include "richtext/model/RVFStream.h"
#include "richtext/model/RVFStyleStream.h"
#include "richtext/model/RVStyle.h"
#include <algorithm>

namespace rv {
namespace {

const QByteArray Signature = QByteArrayLiteral("LGRVF 1");
// This caps the counts read from the stream for styles, properties and objects before any loop
// runs on them.
constexpr int MaxStyles = 1 << 20;

// What a stream carries besides its items.
struct TRVFContent
{
    TRVStyle Styles;
    // These flags record whether a section appeared at all, because a section with a count of 0
    // still replaces the collection.
    bool HasTextStyles = false;
    bool HasParaStyles = false;
    bool HasDocProperties = false;
    QStringList DocProperties;
    std::vector<TRVDocObject> DocObjects;
    int PixelsPerInch = 96;
    bool UseCustomPPI = false;
};

template <typename Styles, typename Line>
void WriteStyles(TRVFWriter& writer, const char* keyword, const Styles& styles, Line line)
{
    // A count line comes first and then one line per style; the reader takes exactly that many
    // lines.
    writer.WriteLine(TRVFLineBuilder().Raw(keyword).Int(styles.Count()).Line());
    for (int index = 0; index < styles.Count(); ++index)
        writer.WriteLine(line(styles[index]));
}

void WriteDocProperties(TRVFWriter& writer, const TCustomRVData& data)
{
    writer.WriteLine(TRVFLineBuilder().Raw("DOCPROPS").Int(data.DocProperties().size()).Line());
    for (const QString& property : data.DocProperties())
        writer.WriteLine(EncodeRVFString(property));
    writer.WriteLine(TRVFLineBuilder().Raw("DOCOBJECTS").Int(qint64(data.DocObjects().size())).Line());
    for (const TRVDocObject& object : data.DocObjects())
        writer.WriteLine(
            TRVFLineBuilder().Str(object.ClassName).Str(QString::fromLatin1(object.Data.toHex())).Line());
    writer.WriteLine(
        TRVFLineBuilder().Raw("PPI").Int(data.DocumentPixelsPerInch()).Int(data.UseCustomPPI()).Line());
}

template <typename Styles, typename Read>
void ReadStyles(TRVFReader& reader, TRVFLineParser& parser, Styles& styles, Read read)
{
    // The count is checked before Clear, so an out-of-range count throws with the scratch
    // collection untouched. A section replaces the collection rather than appending to it.
    const int count = parser.Int(0, MaxStyles);
    styles.Clear();
    for (int index = 0; index < count; ++index)
        read(reader.ReadLine(), styles.Add());
}

void ReadDocProperties(TRVFReader& reader, TRVFLineParser& parser, TRVFContent& content)
{
    const int count = parser.Int(0, MaxStyles);
    for (int index = 0; index < count; ++index)
        content.DocProperties.append(DecodeRVFString(reader.ReadLine()));
    // The DOCOBJECTS and PPI lines must follow in the order WriteDocProperties writes them, or the
    // stream is rejected.
    TRVFLineParser objects(reader.ReadLine());
    if (objects.Raw() != "DOCOBJECTS")
        throw ERVFError(QStringLiteral("The document objects are missing in the document stream"));
    const int objectCount = objects.Int(0, MaxStyles);
    for (int index = 0; index < objectCount; ++index) {
        TRVFLineParser object(reader.ReadLine());
        const QString className = object.Str();
        content.DocObjects.push_back({className, QByteArray::fromHex(object.Str().toLatin1())});
    }
    TRVFLineParser ppi(reader.ReadLine());
    if (ppi.Raw() != "PPI")
        throw ERVFError(QStringLiteral("The resolution is missing in the document stream"));
    // The resolution must lie between 1 and 100000.
    content.PixelsPerInch = ppi.Int(1, 100000);
    content.UseCustomPPI = ppi.Bool();
    content.HasDocProperties = true;
}

// Reads everything up to the items, which go into the scratch document.
void ReadContent(const QByteArray& bytes, TRVFContent& content, TCustomRVData& items)
{
    TRVFReader reader(bytes);
    if (reader.ReadLine() != Signature)
        throw ERVFError(QStringLiteral("This is no document stream"));
    for (;;) {
        const QByteArray line = reader.ReadLine();
        TRVFLineParser parser(line);
        const QByteArray keyword = parser.Raw();
        // Sections may come in any order until ITEMS. LISTSTYLES sets no flag, because list styles
        // are adopted only together with paragraph styles.
        if (keyword == "ITEMS")
            break;
        if (keyword == "TEXTSTYLES") {
            ReadStyles(reader, parser, content.Styles.TextStyles(), ReadTextStyleLine);
            content.HasTextStyles = true;
        } else if (keyword == "PARASTYLES") {
            ReadStyles(reader, parser, content.Styles.ParaStyles(), ReadParaStyleLine);
            content.HasParaStyles = true;
        } else if (keyword == "LISTSTYLES") {
            ReadStyles(reader, parser, content.Styles.ListStyles(), ReadListStyleLine);
        } else if (keyword == "DOCPROPS") {
            ReadDocProperties(reader, parser, content);
        } else {
            // The keyword is cut to 40 bytes so a long bad line cannot bloat the message.
            throw ERVFError(QStringLiteral("Unknown section \"%1\" in the document stream")
                                .arg(QString::fromUtf8(keyword.left(40))));
        }
    }
    ReadRVFItems(reader, items);
    // Bytes left after the item list make the whole stream invalid.
    if (!reader.AtEnd())
        throw ERVFError(QStringLiteral("The document stream goes on after its last item"));
}

void CheckUsed(const std::vector<bool>& used, int count, const QString& kind)
{
    // This fails when the in-use flags reach past the number of styles in the collection.
    if (int(used.size()) > count)
        throw ERVFError(
            QStringLiteral("An item of the document stream refers to a missing %1 style").arg(kind));
}

// Items may refer only to the styles they will meet: the stream's own where it
// carries them, otherwise the document's.
void CheckStyleReferences(const TCustomRVData& items, const TRVFContent& content, const TRVStyle& existing)
{
    // List styles are checked against the paragraph source, because the two are saved and adopted
    // together.
    const TRVStyle& text = content.HasTextStyles ? content.Styles : existing;
    const TRVStyle& para = content.HasParaStyles ? content.Styles : existing;
    TRVDeleteUnusedStylesData used;
    items.MarkStylesInUse(used);
    CheckUsed(used.UsedTextStyles, text.TextStyles().Count(), QStringLiteral("text"));
    CheckUsed(used.UsedParaStyles, para.ParaStyles().Count(), QStringLiteral("paragraph"));
    CheckUsed(used.UsedListStyles, para.ListStyles().Count(), QStringLiteral("list"));
}

// Every incoming style maps to an equal existing one or to a new one at the end.
template <typename Styles> std::vector<int> MergeStyles(Styles& target, const Styles& incoming)
{
    std::vector<int> map;
    for (int index = 0; index < incoming.Count(); ++index) {
        // For example, if the target holds 6 styles and the incoming styles are A, B, C, with B
        // equal to target style 5, the map is {6, 5, 7}.
        int found = target.IndexOf(incoming[index]);
        if (found < 0) {
            auto& added = target.Add();
            added.Assign(incoming[index]);
            if (MarkAddedStylesNonStandard())
                added.Standard = false;
            found = target.Count() - 1;
        }
        map.push_back(found);
    }
    return map;
}

TRVStyle& StyleOf(TCustomRVData& data)
{
    TRVStyle* style = data.GetRVStyle();
    QZAssert(style != nullptr, QStringLiteral("RVFDocument"),
             QStringLiteral("The document has no style collection"));
    return *style;
}

} // namespace

TRVFOptions DefaultRVFOptions()
{
    return TRVFOptions{rvfoSavePicturesBody, rvfoSaveControlsBody,  rvfoSaveBinary,       rvfoSaveTextStyles,
                       rvfoSaveParaStyles,   rvfoSaveDocProperties, rvfoLoadDocProperties};
}

QByteArray SaveRVFToBytes(const TCustomRVData& data, TRVFOptions options, const TRVFRange& range)
{
    TRVFWriter writer;
    writer.SavePicturesBody = options.Contains(rvfoSavePicturesBody);
    writer.SaveControlsBody = options.Contains(rvfoSaveControlsBody);
    writer.SaveBinary = options.Contains(rvfoSaveBinary);
    writer.WriteLine(Signature);
    // Without a style collection no style sections are written, but the items still are.
    const TRVStyle* style = data.GetRVStyle();
    if (style && options.Contains(rvfoSaveTextStyles))
        WriteStyles(writer, "TEXTSTYLES", style->TextStyles(), TextStyleLine);
    if (style && options.Contains(rvfoSaveParaStyles)) {
        WriteStyles(writer, "PARASTYLES", style->ParaStyles(), ParaStyleLine);
        WriteStyles(writer, "LISTSTYLES", style->ListStyles(), ListStyleLine);
    }
    if (options.Contains(rvfoSaveDocProperties))
        WriteDocProperties(writer, data);
    writer.WriteLine("ITEMS");
    WriteRVFItems(writer, data, range);
    return writer.Bytes();
}

void SaveRVFToStream(const TCustomRVData& data, delphi::TStream& stream, TRVFOptions options,
                     const TRVFRange& range)
{
    stream.WriteBuffer(SaveRVFToBytes(data, options, range));
}

void LoadRVFFromBytes(TCustomRVData& data, const QByteArray& bytes, TRVFOptions options)
{
    TRVStyle& style = StyleOf(data);
    TRVFContent content;
    // The scratch document uses the target's style collection, so the items it creates are built
    // against those styles.
    TCustomRVData items(nullptr, &style);
    ReadContent(bytes, content, items);
    // The check runs against the current collection before any section replaces it, so a failure
    // leaves the document unchanged.
    CheckStyleReferences(items, content, style);

    if (content.HasTextStyles)
        style.TextStyles().Assign(content.Styles.TextStyles());
    if (content.HasParaStyles) {
        style.ParaStyles().Assign(content.Styles.ParaStyles());
        style.ListStyles().Assign(content.Styles.ListStyles());
    }
    if (content.HasDocProperties && options.Contains(rvfoLoadDocProperties)) {
        data.DocProperties() = content.DocProperties;
        data.DocObjects() = content.DocObjects;
        data.SetDocumentPixelsPerInch(content.PixelsPerInch);
        data.SetUseCustomPPI(content.UseCustomPPI);
    }
    // The old items are cleared only after everything has been read and checked.
    data.Clear();
    data.MoveItemsFrom(items, 0);
    // Items hear that they are loaded only now, when they stand in their final document.
    NotifyItemsLoaded(data, 0, data.ItemCount());
}

int InsertRVFFromBytes(TCustomRVData& data, int index, const QByteArray& bytes)
{
    TRVStyle& style = StyleOf(data);
    TRVFContent content;
    TCustomRVData items(nullptr, &style);
    ReadContent(bytes, content, items);
    CheckStyleReferences(items, content, style);

    TRVDeleteUnusedStylesData map;
    // Only the sections the stream carried get a renumbering map.
    if (content.HasTextStyles)
        map.NewTextStyleNo = MergeStyles(style.TextStyles(), content.Styles.TextStyles());
    if (content.HasParaStyles) {
        map.NewParaStyleNo = MergeStyles(style.ParaStyles(), content.Styles.ParaStyles());
        map.NewListStyleNo = MergeStyles(style.ListStyles(), content.Styles.ListStyles());
    }
    items.UpdateStyles(map);
    // The count is taken before the items move out of the scratch document.
    const int count = items.ItemCount();
    // For example, an index of -3 inserts at the start, and an index past the end appends.
    const int first = std::clamp(index, 0, data.ItemCount());
    data.MoveItemsFrom(items, first);
    NotifyItemsLoaded(data, first, count);
    return count;
}

} // namespace rv
