/*
 * fmtdrv commands that open a compiled help file with TCHMReader and print what it holds: its
 * internal files, system data and windows, contents and index sitemaps, keyword indexes and
 * context ids. Each command opens its own reader through OpenChm, which reports a file that does
 * not open and gives exit code 1. Byte-array lines from the reader go straight to the device
 * through WriteChmBytes, while QString values go through the text stream. Flushing before each raw
 * write keeps both kinds of output in order. Misused options give 2.
 */
#include "tools/fmtdrv/Command.h"

#include "formats/CHMReader.h"
#include "project/model/QZHelpWindow.h"

#include <QIODevice>

namespace {

// The reader's 8-bit lines go out as they are stored, not through a text encoding.
void WriteChmBytes(QTextStream& out, const QByteArray& ABytes)
{
    // Flushing first makes any text still buffered in the stream reach the device before these raw
    // bytes, so the lines stay in order.
    out.flush();
    out.device()->write(ABytes);
}

bool OpenChm(TCHMReader& AReader, const QString& AFile, QTextStream& err)
{
    if (AReader.OpenFile(AFile))
        return true;
    err << "fmtdrv: cannot open " << AFile << " as a compiled help file\n";
    return false;
}

// chm-files F [FILTER]: the internal files with their sizes, or the paths FilterFiles gives.
int RunChmFiles(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TCHMReader reader;
    if (!OpenChm(reader, arguments[0], err))
        return 1;
    // A second argument switches from the full listing to the paths that match the filter, printed
    // without sizes.
    if (arguments.size() > 1) {
        delphi::TStringList paths;
        reader.FilterFiles(arguments[1], paths);
        for (const QString& path : paths)
            out << path << '\n';
        return 0;
    }
    // Files() and FileSize share indices, so each name is printed with its own size.
    for (int index = 0; index < reader.Files().Count(); ++index)
        out << reader.Files()[index] << '\t' << reader.FileSize(index) << '\n';
    return 0;
}

// chm-info F: the system data, one "name<tab>value" line each, then the windows and popups.
int RunChmInfo(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TCHMReader reader;
    if (!OpenChm(reader, arguments[0], err))
        return 1;
    // Each name and value is separated by a tab; the four fields that go through WideValue are
    // printed in the form it returns.
    out << "Title\t" << reader.Title() << '\n'
        << "DefaultTopic\t" << reader.DefaultTopic() << '\n'
        << "BaseHHC\t" << reader.WideValue(reader.BaseHHC()) << '\n'
        << "BaseHHK\t" << reader.WideValue(reader.BaseHHK()) << '\n'
        << "MainWindow\t" << reader.WideValue(reader.MainWindow()) << '\n'
        << "DisplayFont\t" << reader.WideValue(reader.DisplayFont()) << '\n'
        << "LCID\t" << reader.LCID() << '\n'
        << "Language\t" << reader.Language() << '\n'
        << "CodePage\t" << reader.CodePage() << '\n'
        << "Charset\t" << reader.Charset() << '\n';
    for (int index = 0; index < reader.Windows().Count(); ++index) {
        const TQZHelpWindow& window = reader.Window(index);
        // Each window line holds the name, the caption, left,top,width,height, the navigation pane
        // width and the button flags in hex.
        out << "Window\t" << reader.Windows()[index] << '\t' << window.Caption() << '\t' << window.Left()
            << ',' << window.Top() << ',' << window.Width() << ',' << window.Height() << "\tnavigation "
            << window.CHMNavPanelWidth() << "\tbuttons 0x" << QString::number(window.CHMButtons(), 16)
            << '\n';
    }
    for (int index = 0; index < reader.TextPopups().Count(); ++index)
        out << "Popup\t" << reader.TextPopups()[index] << '\t' << reader.TextPopup(index).Count()
            << " lines\n";
    return 0;
}

// chm-toc F [--merged]: the contents lines of the file's contents sitemap.
int RunChmToc(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    // --merged may stand before or after the file. removeOne takes only its first occurrence, so a
    // second copy stays in the list and fails the count check.
    const bool merged = rest.removeOne(QStringLiteral("--merged"));
    if (rest.size() != 1) {
        err << "fmtdrv: chm-toc takes one file and --merged\n";
        return 2;
    }
    TCHMReader reader;
    if (!OpenChm(reader, rest[0], err))
        return 1;
    // Reads the contents sitemap named by BaseHHC; the returned list is owned here and freed at
    // return.
    const std::unique_ptr<TAnsiStringList> lines = reader.GetHHC(reader.WideValue(reader.BaseHHC()), merged);
    for (const QByteArray& line : *lines)
        WriteChmBytes(out, line + '\n');
    return 0;
}

// chm-index F: each topic of the index sitemaps, then its keywords indented by a tab.
int RunChmIndex(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TCHMReader reader;
    if (!OpenChm(reader, arguments[0], err))
        return 1;
    const std::unique_ptr<formats::ChmIndexList> index = reader.GetHHK(QString());
    // Topics and their keyword lists share the topic index, so Keywords(topic) belongs to the line
    // just written.
    for (int topic = 0; topic < index->Count(); ++topic) {
        WriteChmBytes(out, (*index)[topic] + '\n');
        for (const QByteArray& keyword : index->Keywords(topic))
            WriteChmBytes(out, '\t' + keyword + '\n');
    }
    return 0;
}

// chm-keywords F [--reverse]: the lines of the keyword and associative-link indexes.
int RunChmKeywords(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    const bool reverse = rest.removeOne(QStringLiteral("--reverse"));
    if (rest.size() != 1) {
        err << "fmtdrv: chm-keywords takes one file and --reverse\n";
        return 2;
    }
    TCHMReader reader;
    if (!OpenChm(reader, rest[0], err))
        return 1;
    delphi::TStringList keywords;
    // Keyword lines carry the prefix K and associative-link lines carry A, so the two indexes can
    // be told apart in one output.
    reader.GetKeywords(keywords, reverse);
    for (const QString& line : keywords)
        out << "K\t" << line << '\n';
    delphi::TStringList associative;
    reader.GetAKeywords(associative, reverse);
    for (const QString& line : associative)
        out << "A\t" << line << '\n';
    return 0;
}

// chm-context F: "id<tab>path" for each context id of the file.
int RunChmContext(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TCHMReader reader;
    if (!OpenChm(reader, arguments[0], err))
        return 1;
    delphi::TStringList map;
    reader.GetContextMap(map);
    for (int index = 0; index < map.Count(); ++index)
        out << quint32(reinterpret_cast<quintptr>(map.Objects(index))) << '\t' << map[index] << '\n';
    return 0;
}

const Command kChmCommands[] = {
    {"chm-files", "FILE [FILTER]", 1, 2, RunChmFiles},
    {"chm-info", "FILE", 1, 1, RunChmInfo},
    {"chm-toc", "FILE [--merged]", 1, 2, RunChmToc},
    {"chm-index", "FILE", 1, 1, RunChmIndex},
    {"chm-keywords", "FILE [--reverse]", 1, 2, RunChmKeywords},
    {"chm-context", "FILE", 1, 1, RunChmContext},
};

} // namespace

std::span<const Command> ChmCommands()
{
    return kChmCommands;
}
