#include "tools/memodrv/Command.h"

#include "formats/HTMLMiniParser.h"

#include <QFile>

namespace {

// The bytes with backslash, tab, line feed and carriage return written as "\\", "\t", "\n"
// and "\r", so that every item stays on one line with tab-separated fields.
QByteArray EscapedField(const QByteArray& ABytes)
{
    QByteArray field;
    field.reserve(ABytes.size());
    for (const char byte : ABytes) {
        switch (byte) {
        case '\\':
            field += "\\\\";
            break;
        case '\t':
            field += "\\t";
            break;
        case '\n':
            field += "\\n";
            break;
        case '\r':
            field += "\\r";
            break;
        default:
            field += byte;
        }
    }
    return field;
}

QByteArray ItemLine(const THTMLItem& AItem)
{
    if (const auto* tag = dynamic_cast<const THTMLTag*>(&AItem)) {
        QByteArray line = "tag\t" + EscapedField(tag->GetName());
        for (const THTMLParam& param : tag->Params)
            line += '\t' + EscapedField(param.GetKey()) + '=' + EscapedField(param.GetValue());
        return line;
    }
    if (const auto* text = dynamic_cast<const THTMLText*>(&AItem))
        return "text\t" + EscapedField(text->GetText());
    if (const auto* comment = dynamic_cast<const THTMLComment*>(&AItem))
        return "comment\t" + EscapedField(comment->GetComment());
    return "script\t" + EscapedField(dynamic_cast<const THTMLServerScript&>(AItem).GetScript());
}

// html-items [--no-declaration] FILE: the mini parser's items, one line each; a fault
// the parser reports is an "error" line where it happened.
int RunHtmlItems(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    const bool checkDeclaration = !rest.removeOne(QStringLiteral("--no-declaration"));
    if (rest.size() != 1 || rest[0].startsWith(u'-')) {
        err << "memodrv: html-items takes [--no-declaration] and one file\n";
        return 2;
    }
    QFile file(rest[0]);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "memodrv: cannot read " << rest[0] << '\n';
        return 1;
    }
    THTMLParser parser;
    parser.Memory = file.readAll();
    parser.SetCheckDeclaration(checkDeclaration);
    // The bytes go out as they are, not through a text encoding, and line by line: the
    // reports of a long tag's keyless parameters each repeat the whole tag.
    out.flush();
    QIODevice& output = *out.device();
    // Items come out after the parse; an error line goes before the items not yet listed.
    std::size_t listed = 0;
    const auto listItems = [&parser, &output, &listed] {
        for (; listed < parser.parsed.size(); ++listed)
            output.write(ItemLine(*parser.parsed[listed]) + '\n');
    };
    parser.SetOnOnHTMLParseError([&](const QByteArray& AErrorInfo, const QByteArray& ARaw) {
        listItems();
        output.write("error\t" + EscapedField(AErrorInfo) + '\t' + EscapedField(ARaw) + '\n');
    });
    parser.Execute();
    listItems();
    return 0;
}

const Command htmlCommands[] = {
    {"html-items", "[--no-declaration] FILE", 1, 2, RunHtmlItems},
};

} // namespace

std::span<const Command> HtmlCommands()
{
    return htmlCommands;
}
