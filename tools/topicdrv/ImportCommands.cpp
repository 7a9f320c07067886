/*
 * Diagnostic commands that run the importers for HTML, RTF, video sources and Vistrel packages and
 * print what they produce as text lines. Html and Rtf build a fresh topic document and fill it
 * through the HTML importer or the RTF paste. They then walk its items, recursing into table cells
 * and marking each nested level by indent or path. Video and Vistrel print what the helper
 * functions return for one source. Strings go through QuotedVisible so control characters cannot
 * split a line.
 */
#include "tools/topicdrv/Command.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVRectItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZRVImporter.h"
#include "topic/QZTopicDocument.h"
#include "topic/QZVideoReference.h"
#include "topic/QZVistrel.h"

#include "core/delphi/StringList.h"
#include "gfx/TPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

// Appends the linked object's fields to the item's line, leaving out each one that is empty or
// zero. Zoom appears only with a picture, and every hotspot gets its own indented line.
void DumpObject(const TQZLink& link, QTextStream& out)
{
    if (const QString pic = link.PictureFile(QStringLiteral("PIC")); !pic.isEmpty())
        out << " pic=" << QuotedVisible(pic) << " zoom=" << link.PictureZoom;
    if (link.FlexWidth != 0)
        out << " flex=" << link.FlexWidth;
    if (!link.ID().isEmpty())
        out << " id=" << QuotedVisible(link.ID());
    if (!link.Title().isEmpty())
        out << " title=" << QuotedVisible(link.Title());
    if (link.Hotspots)
        for (const auto& hotspot : *link.Hotspots)
            out << "\n      hotspot " << QuotedVisible(hotspot->AsText());
}

// Items with the names of their paragraph and text styles.
void DumpImport(rv::TCustomRVData& data, const rv::TRVStyle& style, const QString& indent, QTextStream& out)
{
    // Prints one line per item: P for a paragraph start, br for a line break, then the paragraph
    // style's name and the first matching kind. A paragraph-starting text item in style Normal,
    // text style Body, with text a, tab, b, prints as P "Normal" text "Body" "a\tb".
    for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
        rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
        out << indent << (item.IsParaStart() ? "P " : "  ")
            << (item.ItemOptions.Contains(rv::rvioBR) ? "br " : "")
            << QuotedVisible(style.ParaStyles()[item.ParaNo].StyleName);
        // Wraps the item so the branches below can ask whether it carries a linked object.
        TQZLinkRef link(item);
        // The branches are tried in order, so an item printed as text is never also reported as a
        // marker, object or rule.
        if (item.IsText())
            out << " text " << QuotedVisible(style.TextStyles()[item.StyleNo].StyleName) << " "
                << QuotedVisible(item.GetText());
        else if (auto* marker = dynamic_cast<rv::TRVMarkerItemInfo*>(&item))
            out << " marker list=" << marker->ListNo << " level=" << marker->Level
                << " counter=" << marker->Counter;
        else if (link.Link())
            out << " object " << QuotedVisible(link.Link()->Text);
        else if (item.StyleNo == rv::rvsBreak)
            out << " rule";
        // These fields are added whichever branch above matched, so they can follow a text line
        // too.
        if (IsLinkItem(item))
            out << " kind=" << int(link.ObjectType()) << " look=" << int(link.ObjectDisplay())
                << " data=" << QuotedVisible(link.DataString());
        if (link.Link())
            DumpObject(*link.Link(), out);
        out << "\n";
        // A table's size follows the item's own line. Then every cell that Cells returns non-null
        // is printed, with its items indented four more spaces; null cells are skipped.
        const auto* table = dynamic_cast<const rv::TRVTableItemInfo*>(&item);
        if (table)
            out << indent << "  table " << table->RowCount() << "x" << table->ColCount() << "\n";
        for (int row = 0; table && row < table->RowCount(); ++row)
            for (int col = 0; col < table->ColCount(); ++col)
                if (rv::TRVTableCellData* cell = table->Cells(row, col)) {
                    out << indent << "  cell " << row << "," << col << " span " << cell->ColSpan << "x"
                        << cell->RowSpan << "\n";
                    DumpImport(*cell, style, indent + QStringLiteral("    "), out);
                }
    }
}

// Takes everything after the first '=', splits it on commas while dropping empty pieces, and trims
// each name. So --options=ioUnicode, ioSimplifyTables includes the options at positions 2 and 6.
bool ParseOptions(const QString& argument, TQZRVImportOptions& options, QTextStream& err)
{
    const QStringList names = {QStringLiteral("ioCHM"),
                               QStringLiteral("ioMarkdown"),
                               QStringLiteral("ioUnicode"),
                               QStringLiteral("ioUseDefaultStyle"),
                               QStringLiteral("ioAssignStyles"),
                               QStringLiteral("ioOverwriteTopics"),
                               QStringLiteral("ioSimplifyTables"),
                               QStringLiteral("ioIgnoreAnchors"),
                               QStringLiteral("ioIgnoreInvisible"),
                               QStringLiteral("ioFullImageNames")};
    for (const QString& name :
         argument.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The name's position in the list is cast to the option value, so the list must keep the
        // order of TQZRVImportOption.
        const qsizetype index = names.indexOf(name.trimmed());
        if (index < 0) {
            err << "unknown option: " << name << "\n";
            // Options before the unknown one stay included, but Html then stops with exit code 2.
            return false;
        }
        options.Include(TQZRVImportOption(index));
    }
    return true;
}

int Html(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TQZRVImporter importer(nullptr);
    // A second argument must be a valid --options= setting; anything else ends with exit code 2
    // before the file is read.
    if (arguments.size() > 1 && (!arguments[1].startsWith(QLatin1String("--options=")) ||
                                 !ParseOptions(arguments[1], importer.ImportOptions, err)))
        return 2;
    if (!importer.HTML().LoadFromFile(arguments[0])) {
        const QString error = importer.HTML().Error();
        // The loader's own message is preferred; the generic text covers a failure it did not
        // describe.
        err << (error.isEmpty() ? QStringLiteral("cannot read ") + arguments[0] : error) << "\n";
        return 1;
    }
    TQZTopicDocument document;
    importer.HTMLtoRVF(document);
    DumpImport(document.RVData(), document.Style(), QString(), out);
    // Image paths are printed relative to the HTML file's folder.
    const QDir folder = QFileInfo(arguments[0]).absoluteDir();
    for (const QString& image : importer.Images())
        out << "Images: " << folder.relativeFilePath(image) << "\n";
    for (const QString& meta : importer.MetaTags())
        out << "MetaTags: " << meta << "\n";
    return 0;
}

int Video(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    const QString& source = arguments[0];
    const TQZMediaFormat media = GetMediaFormat(source);
    // The player code is built from the same address as the embed line. It is escaped so its line
    // breaks stay on one output line.
    out << "media=" << int(media) << " video=" << int(GetVideoFormat(source, false))
        << " id=" << ExtractVideoID(source, media) << "\n"
        << "url=" << BuildVideoURL(source, media, false, false, false, true) << "\n"
        << "embed=" << BuildVideoURL(source, media, false, true, false, true) << "\n"
        << VisibleText(BuildVideoHTMLCode(BuildVideoURL(source, media, false, true, false, true), QString(),
                                          false, false, 640, 360, false, true, false))
        << "\n";
    return 0;
}

int Vistrel(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // The only option is --slides, and its presence is passed to the reader as true.
    if (arguments.size() > 1 && arguments[1] != QLatin1String("--slides")) {
        err << "unknown option: " << arguments[1] << "\n";
        return 2;
    }
    TPicture picture;
    delphi::TStringList list;
    // The results are printed even when reading fails, so whatever was filled in stays visible;
    // the exit code still reports the failure.
    const bool read = ReadVistrelPackageFile(arguments[0], &picture, &list, arguments.size() > 1);
    out << "result=" << (read ? "true" : "false") << " picture=" << picture.Width() << "x" << picture.Height()
        << "\n";
    for (int index = 0; index < list.Count(); ++index) {
        out << list.Strings(index);
        // An entry's object, where set, is a slide image whose size follows the entry's text.
        if (const auto* slide = static_cast<const QImage*>(list.Objects(index)))
            out << " " << slide->width() << "x" << slide->height();
        out << "\n";
    }
    // Called after the loop, because the loop still reads the slide images through the list.
    FreeVistrelSlides(list);
    return read ? 0 : 1;
}

// clNone prints as none. Any other color is converted to RGB and printed as two lowercase hex
// digits per channel, so pure red gives #ff0000.
QString ColorText(rv::TColor color)
{
    if (color == rv::clNone)
        return QStringLiteral("none");
    const rv::TColor rgb = rv::ColorToRGB(color);
    return QStringLiteral("#%1%2%3")
        .arg(rv::GetRValue(rgb), 2, 16, QLatin1Char('0'))
        .arg(rv::GetGValue(rgb), 2, 16, QLatin1Char('0'))
        .arg(rv::GetBValue(rgb), 2, 16, QLatin1Char('0'));
}

// What the item lines leave out: tables with their spans and pictures, then the styles.
void DumpRtfParts(const rv::TCustomRVData& data, const QString& place, QTextStream& out)
{
    // Places are paths: the index at the top level, then for each table cell /row,col/ and the
    // index inside it. Item 0 of cell 1,2 in the table at item 3 is 3/1,2/0.
    for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
        const rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
        const QString here = place + QString::number(itemNo);
        if (const auto* picture = dynamic_cast<const rv::TRVGraphicItemInfo*>(&item)) {
            // The stored picture is decoded only to report its pixel size beside its shown size;
            // data that does not decode gives 0x0.
            QImage image;
            image.loadFromData(picture->ImageData);
            out << "picture " << here << " " << picture->ImageClass << " " << image.width() << "x"
                << image.height() << " shown " << picture->ImageWidth << "x" << picture->ImageHeight << "\n";
        }
        const auto* table = dynamic_cast<const rv::TRVTableItemInfo*>(&item);
        if (!table)
            continue;
        out << "table " << here << " " << table->RowCount() << "x" << table->ColCount() << "\n";
        for (int row = 0; row < table->RowCount(); ++row)
            for (int col = 0; col < table->ColCount(); ++col)
                if (const rv::TRVTableCellData* cell = table->Cells(row, col)) {
                    out << "  cell " << row << "," << col << " span " << cell->ColSpan << "x" << cell->RowSpan
                        << " width " << cell->BestWidth << "\n";
                    DumpRtfParts(*cell, here + QStringLiteral("/%1,%2/").arg(row).arg(col), out);
                }
    }
}

void DumpStyles(const rv::TRVStyle& style, QTextStream& out)
{
    for (int styleNo = 0; styleNo < style.TextStyles().Count(); ++styleNo) {
        const rv::TFontInfo& font = style.TextStyles()[styleNo];
        out << "text " << styleNo << ": " << QuotedVisible(font.FontName) << " " << font.Size << " charset "
            << font.Charset;
        static const char* const names[] = {" bold", " italic", " underline", " strike"};
        // names is indexed by the style value itself, so this relies on fsBold through fsStrikeOut
        // being 0 to 3 in that order.
        for (int bit = rv::fsBold; bit <= rv::fsStrikeOut; ++bit)
            if (font.Style.Contains(rv::TFontStyle(bit)))
                out << names[bit];
        if (font.SubSuperScriptType != rv::rvsssNormal)
            out << (font.SubSuperScriptType == rv::rvsssSubscript ? " sub" : " super");
        if (font.StyleEx.Contains(rv::rvfsAllCaps))
            out << " caps";
        if (font.Hidden)
            out << " hidden";
        // clWindowText prints as text instead of a hex value.
        out << " color " << (font.Color == rv::clWindowText ? QStringLiteral("text") : ColorText(font.Color))
            << " back " << ColorText(font.BackColor) << "\n";
    }
    for (int paraNo = 0; paraNo < style.ParaStyles().Count(); ++paraNo) {
        const rv::TParaInfo& para = style.ParaStyles()[paraNo];
        out << "para " << paraNo << ": align " << int(para.Alignment) << " left " << para.LeftIndent
            << " right " << para.RightIndent << " first " << para.FirstIndent << " before "
            << para.SpaceBefore << " after " << para.SpaceAfter << " spacing " << para.LineSpacing << " type "
            << int(para.LineSpacingType) << "\n";
    }
    // Prints one line per level, so a list style with several levels repeats its number.
    for (int listNo = 0; listNo < style.ListStyles().Count(); ++listNo)
        for (const rv::TRVListLevel& level : style.ListStyles()[listNo].Levels)
            out << "list " << listNo << ": type " << int(level.ListType) << " "
                << QuotedVisible(level.FormatStringW) << " font " << QuotedVisible(level.Font.Name)
                << " start " << level.StartFrom << " left " << level.LeftIndent << " marker "
                << level.MarkerIndent << "\n";
}

// An RTF file pasted into an empty topic document, as the topic control pastes it.
int Rtf(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // The file is read whole. A failed open or an insert that takes nothing from it gives exit
    // code 1.
    QFile file(arguments[0]);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "cannot read " << arguments[0] << "\n";
        return 1;
    }
    TQZTopicDocument document;
    if (!document.InsertRTFEd(file.readAll())) {
        err << "nothing read from " << arguments[0] << "\n";
        return 1;
    }
    DumpItems(document.RVData(), QString(), out);
    DumpRtfParts(document.RVData(), QString(), out);
    DumpStyles(document.Style(), out);
    return 0;
}

// Each entry gives the name, its usage, the least and most arguments the usage allows, and the
// handler. Html's 1 and 2 are the file alone or with --options=.
const Command kImportCommands[] = {
    {"html",
     "<html-file> [--options=ioSimplifyTables,...]   the imported items with their paragraph and text "
     "styles, "
     "then Images and MetaTags",
     1, 2, Html},
    {"rtf", "<rtf-file>   the items of the file pasted into an empty topic, its tables, pictures and styles",
     1, 1, Rtf},
    {"vistrel", "<package> [--slides]   the preview picture's size, the settings and the slide previews", 1,
     2, Vistrel},
    {"video", "<source>   media and video format, identifier, addresses and player code", 1, 1, Video},
};

} // namespace

std::span<const Command> ImportCommands()
{
    return kImportCommands;
}
