/*
 * Writes and reads the item list of a stream. Each item gets a header line, then the lines its own
 * SaveRVF produced, an optional binary block, and its sub-data. The header holds the style number,
 * line count, paragraph, option bits, binary kind, tag and an optional checkpoint. Reading mirrors
 * this: the header's style number picks the item class through CreateItemOfStyle. The item then
 * consumes its announced lines through ReadRVFLine with a shared context. Failures of any kind
 * surface as ERVFError. A range cuts only the text of the first and last items.
 */
#include "richtext/model/RVFItems.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVFStream.h"
#include "richtext/model/RVItemFactory.h"
#include "richtext/model/RVTable.h"
#include <algorithm>
#include <limits>

namespace rv {
namespace {

// This caps item and line counts read from headers before any loop runs on them.
constexpr int MaxLines = 1 << 24;

// The fifth header number says whether an item's binary block is absent, written as a hex line, or
// written as a raw length-prefixed block.
enum TReadType
{
    rtNoBinary,
    rtHexBinary,
    rtRawBinary
};

// The part of a text item that a range keeps, or null to keep the item whole.
std::unique_ptr<TRVTextItemInfo> CutText(const TCustomRVItemInfo& item, int from, int to)
{
    const auto* text = dynamic_cast<const TRVTextItemInfo*>(&item);
    // For example, from = -1 and to = -1 keep the item whole; non-text items are never cut.
    if (!text || (from <= 0 && to < 0))
        return nullptr;
    const int start = std::clamp(from, 0, int(text->Text.size()));
    // For example, for "abcdef", from 2 and to 4 give "cd", while to = -1 gives "cdef".
    const int end = to < 0 ? int(text->Text.size()) : std::clamp(to, start, int(text->Text.size()));
    auto cut = std::make_unique<TRVTextItemInfo>(text->StyleNo, text->Text.mid(start, end - start));
    cut->ParaNo = text->ParaNo;
    cut->ItemOptions = text->ItemOptions;
    cut->Tag = text->Tag;
    if (text->Checkpoint)
        cut->Checkpoint = std::make_unique<TRVCheckpoint>(*text->Checkpoint);
    return cut;
}

QByteArray TagToken(const QString& tag)
{
    // An empty tag is written as "0" and any other tag gets a "=" prefix, so TagFromToken can tell
    // the two apart.
    return tag.isEmpty() ? QByteArrayLiteral("0") : "=" + EncodeRVFString(tag);
}

QString TagFromToken(const QByteArray& token)
{
    if (token == "0")
        return QString();
    if (!token.startsWith('='))
        throw ERVFError(QStringLiteral("An item tag is malformed in the document stream"));
    return DecodeRVFString(token.mid(1));
}

void WriteItem(TRVFWriter& writer, const TCustomRVData& data, const TCustomRVItemInfo& item)
{
    TRVFItemLines lines;
    lines.SavePicturesBody = writer.SavePicturesBody;
    lines.SaveControlsBody = writer.SaveControlsBody;
    item.SaveRVF(lines, data);
    const int readType = !lines.HasBinary ? rtNoBinary : writer.SaveBinary ? rtRawBinary : rtHexBinary;
    TRVFLineBuilder header;
    header.Int(item.StyleNo)
        .Int(qint64(lines.Lines.size()) + (lines.HasBinary ? 1 : 0))
        .Int(item.ParaNo)
        .Int(qint64(item.ItemOptions.Bits()))
        .Int(readType)
        .Raw(TagToken(item.Tag));
    // A checkpoint follows the tag only where there is one.
    if (item.Checkpoint)
        header.Str(item.Checkpoint->Name).Str(item.Checkpoint->Tag).Int(item.Checkpoint->RaiseEvent);
    writer.WriteLine(header.Line());
    for (const QByteArray& line : lines.Lines)
        writer.WriteLine(line);
    if (readType == rtRawBinary)
        writer.WriteBinary(lines.Binary);
    if (readType == rtHexBinary)
        writer.WriteLine(lines.Binary.toHex());
    // Sub-data follows the item's own lines, in the order ReadItemBody expects it.
    item.SaveRVFSubData(writer);
}

QByteArray ReadBinaryLine(TRVFReader& reader, int readType)
{
    if (readType == rtRawBinary)
        return reader.ReadBinary();
    // An item that asks for a binary block when the header said rtNoBinary makes the stream
    // invalid.
    if (readType != rtHexBinary)
        throw ERVFError(QStringLiteral("An item asks for a binary block its header does not announce"));
    const QByteArray hex = reader.ReadLine();
    // An odd length or embedded spaces are rejected before decoding.
    if (hex.size() % 2 != 0 || hex.contains(' '))
        throw ERVFError(QStringLiteral("A hex binary line is malformed in the document stream"));
    return QByteArray::fromHex(hex);
}

std::unique_ptr<TCustomRVItemInfo> ReadItemBody(TRVFReader& reader, TCustomRVData& data)
{
    TRVFLineParser header(reader.ReadLine());
    const int styleNo = header.Int();
    const int lineCount = header.Int(0, MaxLines);
    const int paraNo = header.Int(0, std::numeric_limits<int>::max());
    // Only option bits 0 to 31 are accepted.
    const auto options = TRVItemOptions::FromBits(quint64(header.Int(0, 31)));
    const int readType = header.Int(rtNoBinary, rtRawBinary);
    const QString tag = TagFromToken(header.Raw());
    std::unique_ptr<TRVCheckpoint> checkpoint;
    // Any tokens after the tag belong to a checkpoint.
    if (!header.AtEnd()) {
        checkpoint = std::make_unique<TRVCheckpoint>();
        checkpoint->Name = header.Str();
        checkpoint->Tag = header.Str();
        checkpoint->RaiseEvent = header.Bool();
    }
    std::unique_ptr<TCustomRVItemInfo> item = CreateItemOfStyle(styleNo, &data);
    if (!item)
        throw ERVFError(QStringLiteral("The document stream holds an unknown item kind %1").arg(styleNo));
    item->ParaNo = paraNo;
    item->ItemOptions = options;
    item->Tag = tag;
    item->Checkpoint = std::move(checkpoint);
    TRVFLineContext context;
    context.Data = &data;
    context.LineCount = lineCount;
    for (context.LineNo = 0; context.LineNo < lineCount; ++context.LineNo) {
        // The item sets ReadMode to rmBeforeBinary in ReadRVFLine to announce that the next line
        // is the binary block. The mode is reset before each line, so the announcement applies
        // only once.
        const bool binary = context.ReadMode == rmBeforeBinary;
        context.ReadMode = rmText;
        const QByteArray line = binary ? ReadBinaryLine(reader, readType) : reader.ReadLine();
        item->ReadRVFLine(line, context);
    }
    // An item that announced a binary block on its last line never got it.
    if (context.ReadMode == rmBeforeBinary)
        throw ERVFError(QStringLiteral("An item's binary block is missing in the document stream"));
    item->ReadRVFSubData(reader);
    return item;
}

void ReadItem(TRVFReader& reader, TCustomRVData& data)
{
    // If reading throws, the item is discarded before it is added to the document.
    try {
        std::unique_ptr<TCustomRVItemInfo> item = ReadItemBody(reader, data);
        data.AddItem(std::move(item));
    } catch (const ERVFError&) {
        throw;
    } catch (const std::exception& error) {
        // A custom item's own failure still fails only the stream.
        throw ERVFError(QStringLiteral("An item could not be read from the document stream: %1")
                            .arg(QString::fromUtf8(error.what())));
    }
}

} // namespace

void WriteRVFItems(TRVFWriter& writer, const TCustomRVData& data, const TRVFRange& range)
{
    // Clipping matches ExportLastItem, so a LastItem of -1 writes up to the end.
    const int last =
        range.LastItem < 0 ? data.ItemCount() - 1 : std::min(range.LastItem, data.ItemCount() - 1);
    const int first = std::max(range.FirstItem, 0);
    // The written count is never negative, and it is the exact number of headers that follow.
    writer.WriteLine(QByteArray::number(std::max(last - first + 1, 0)));
    for (int index = first; index <= last; ++index) {
        // A single-item range gets both offsets on the same item.
        const int from = index == first ? range.FirstOffset : -1;
        const int to = index == last ? range.LastOffset : -1;
        const auto cut = CutText(data.GetItem(index), from, to);
        WriteItem(writer, data, cut ? *cut : data.GetItem(index));
    }
}

void NotifyItemsLoaded(TCustomRVData& data, int first, int count)
{
    for (int itemNo = first; itemNo < first + count; ++itemNo) {
        TCustomRVItemInfo& item = data.GetItem(itemNo);
        item.AfterLoading();
        // Cells of tables are notified through recursion, each as a document of its own.
        if (TRVTableItemInfo* table = TableItemAt(data, itemNo))
            for (int row = 0; row < table->RowCount(); ++row)
                for (int col = 0; col < table->ColCount(); ++col)
                    if (TRVTableCellData* cell = table->Cells(row, col))
                        NotifyItemsLoaded(*cell, 0, cell->ItemCount());
    }
}

void ReadRVFItems(TRVFReader& reader, TCustomRVData& data)
{
    const int count = TRVFLineParser(reader.ReadLine()).Int(0, MaxLines);
    for (int index = 0; index < count; ++index)
        ReadItem(reader, data);
}

} // namespace rv
