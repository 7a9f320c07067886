/*
 * Implements the document commands of the topic driver. Each command loads a document stream file
 * into a fresh TQZTopicDocument, and a bad stream throws out of the command. It then prints one
 * view of it: an item dump, a copy saved to another file, the link items, the identifiers or the
 * plain text. kDocumentCommands pairs each function with its name, its usage and two argument
 * counts, which the usages show to be the least and the most allowed. DumpItems recurses into
 * table cells.
 */
#include "tools/topicdrv/Command.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVTable.h"
#include "topic/QZLink.h"
#include "topic/QZLinkRef.h"
#include "topic/QZTopicDocument.h"

namespace {

// Lists only these five options, in this fixed order and comma-separated, and gives "-" when none
// of them is set.
QString OptionsText(const rv::TRVItemOptions& options)
{
    const QPair<rv::TRVItemOption, const char*> names[] = {
        {rv::rvioSameAsPrev, "same-as-prev"},
        {rv::rvioBR, "br"},
        {rv::rvioPageBreakBefore, "page-break"},
        {rv::rvioUnicode, "unicode"},
        {rv::rvioHidden, "hidden"},
    };
    QStringList set;
    for (const auto& [option, name] : names)
        if (options.Contains(option))
            set.append(QLatin1String(name));
    return set.isEmpty() ? QStringLiteral("-") : set.join(QLatin1Char(','));
}

} // namespace

void DumpItems(rv::TCustomRVData& data, const QString& indent, QTextStream& out)
{
    for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo) {
        rv::TCustomRVItemInfo& item = data.GetItem(itemNo);
        // When the item carries a link, the link's text is shown in place of the item's own text.
        TQZLinkRef link(item);
        out << indent << itemNo << " style=" << item.StyleNo << " para=" << item.ParaNo
            << " options=" << OptionsText(item.ItemOptions)
            << " text=" << QuotedVisible(link.Link() ? link.Link()->Text : item.GetText())
            << " tag=" << QuotedVisible(item.Tag);
        if (IsLinkItem(item))
            out << " kind=" << int(link.ObjectType()) << " look=" << int(link.ObjectDisplay())
                << " data=" << QuotedVisible(link.DataString());
        out << "\n";
        // Only tables go into the cell loops. Each cell present is dumped under a "cell row,col"
        // line with four more spaces of indent, so nested tables nest further.
        const auto* table = dynamic_cast<const rv::TRVTableItemInfo*>(&item);
        for (int row = 0; table && row < table->RowCount(); ++row)
            for (int col = 0; col < table->ColCount(); ++col)
                if (rv::TRVTableCellData* cell = table->Cells(row, col)) {
                    out << indent << "  cell " << row << "," << col << "\n";
                    DumpItems(*cell, indent + QStringLiteral("    "), out);
                }
    }
}

namespace {

int RvfDump(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    TQZTopicDocument document;
    LoadDocumentFile(document, arguments[0]);
    DumpItems(document.RVData(), QString(), out);
    return 0;
}

int RvfRoundTrip(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    TQZTopicDocument document;
    LoadDocumentFile(document, arguments[0]);
    return SaveDocumentFile(document, arguments[1], err) ? 0 : 1;
}

int Links(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    TQZTopicDocument document;
    LoadDocumentFile(document, arguments[0]);
    const int count = document.LinkCount();
    for (int index = 0; index < count; ++index) {
        rv::TCustomRVItemInfo* item = document.Links(index);
        TQZLinkRef link(*item);
        out << "kind=" << int(link.ObjectType()) << " look=" << int(link.ObjectDisplay())
            << " valid=" << int(link.IsValidLink()) << " id=" << QuotedVisible(link.ID())
            << " title=" << QuotedVisible(link.Title())
            << " text=" << QuotedVisible(document.GetLinkText(item))
            << " data=" << QuotedVisible(link.DataString()) << "\n";
    }
    return 0;
}

int Ids(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    TQZTopicDocument document;
    LoadDocumentFile(document, arguments[0]);
    // Without a second argument, value(1) is an empty string. Each entry's object is read as the
    // item that holds the identifier, so that its class name can be printed.
    const auto list = document.GetIDList(nullptr, arguments.value(1));
    for (int index = 0; index < list->Count(); ++index)
        out << list->Strings(index) << "\t"
            << static_cast<rv::TCustomRVItemInfo*>(list->Objects(index))->ClassName() << "\n";
    return 0;
}

int Text(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TQZTopicDocument document;
    LoadDocumentFile(document, arguments[0]);
    bool textOnly = false;
    int count = 0;
    for (const QString& argument : arguments.mid(1)) {
        bool number = false;
        if (argument == QLatin1String("--text-only"))
            textOnly = true;
        else if (count = argument.toInt(&number); !number || count < 0) {
            err << "not a count: " << argument << "\n";
            return 2;
        }
    }
    // When no count is given, 0 is passed.
    out << document.AsText(count, textOnly);
    return 0;
}

const Command kDocumentCommands[] = {
    {"rvf-dump",
     "<rvf-file>   items with style, paragraph, options, text, tag (ESC as \\e), kind, look, DATA", 1, 1,
     RvfDump},
    {"rvf-roundtrip", "<rvf-file> <out-file>", 2, 2, RvfRoundTrip},
    {"links", "<rvf-file>   the link items, cells included", 1, 1, Links},
    {"ids", "<rvf-file> [<id>]   identifiers with the class of their item", 1, 2, Ids},
    {"text", "<rvf-file> [<count>] [--text-only]   plain text", 1, 3, Text},
};

} // namespace

std::span<const Command> DocumentCommands()
{
    return kDocumentCommands;
}
