/*
 * Implements qzproj's "datainfo" command. It opens a project read-only and prints four sections as
 * indented trees: project files, topic files, baggage files and one tree per table of contents.
 * Each root is built through TQZProjectBaseInfo::CreateEx on the store, then handed to
 * RegisterDataInfoNotify for as long as PrintRoot prints it. Children are read only as the printer
 * reaches them. The command table holds this single command.
 */
#include "tools/qzproj/Command.h"

#include "controls/data/QZDataRegistrationList.h"
#include "controls/data/QZProjectFilesInfo.h"
#include "controls/data/QZTOCInfo.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZXmlDAL.h"

#include <QFileInfo>

namespace {

// Prints a data info and, read on demand, everything below it.
void PrintTree(TQZDataInfo& AInfo, int ADepth, QTextStream& out)
{
    // Each depth adds two spaces. Roots print at depth 1, so every line is indented at least two
    // spaces.
    out << QString(2 * ADepth, QLatin1Char(' ')) << AInfo.GetTreeText();
    if (const QString mark = AInfo.GetMarkText(); !mark.isEmpty())
        out << "  {" << mark << '}';
    // Only the entries directly below a section header carry their bookmark.
    if (ADepth == 1)
        out << "  " << AInfo.Bookmark();
    out << '\n';
    // The sub data is read before DataList is walked, so the tree below each node is loaded as the
    // printer reaches it.
    AInfo.ReadSubData(nullptr);
    for (TQZDataInfo* child : AInfo.DataList())
        PrintTree(*child, ADepth + 1, out);
}

// Holds a root while it is printed.
void PrintRoot(std::unique_ptr<TQZDataInfo> ARoot, QTextStream& out)
{
    // A handler that does nothing. It is passed only so the root can be registered and later
    // unregistered with the same stream and handler.
    const TQZDataNotifyEvent holder = [](TQZNotifyMode, void*, TQZDataInfo*, void*) {
    };
    // The root's ownership passes to the registration; only a raw pointer comes back for printing.
    TQZDataInfo* root = RegisterDataInfoNotify(std::move(ARoot), &out, holder);
    PrintTree(*root, 1, out);
    UnregisterDataInfoNotify(root, &out, holder);
}

std::unique_ptr<TQZDataInfo> FilesRoot(TQZXmlDAL& AStore, TQZProjectFilesTypeFilter AFilter)
{
    auto root = TQZProjectBaseInfo::CreateEx<TQZProjectFilesInfo>(&AStore, dmStructure);
    root->SetProjectFileFilter(AFilter);
    return root;
}

int DataInfo(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TQZXmlDAL store;
    // Opened read-only from an absolute path. On failure the store's last error is printed and the
    // exit code is 1.
    if (store.ProjectOpen(QFileInfo(arguments[0]).absoluteFilePath(), {qzofReadOnly}, QString()) != qzrcOk) {
        err << "qzproj: " << store.LastError() << '\n';
        return 1;
    }
    out << "project files:\n";
    PrintRoot(FilesRoot(store, pffAll), out);
    out << "topic files:\n";
    PrintRoot(FilesRoot(store, pffTopicFiles), out);
    out << "baggage files:\n";
    PrintRoot(FilesRoot(store, pffBaggageFiles), out);
    out << "tables of contents:\n";
    // Each table of contents gets its own info, marked as a main entry and bound to that table,
    // and is printed as a separate root.
    for (const auto& toc : store.Project().TOCList()) {
        auto entry = TQZProjectBaseInfo::CreateEx<TQZTOCInfo>(&store, dmData);
        entry->SetMainEntry(true);
        entry->SetTopicRef(toc.get());
        PrintRoot(std::move(entry), out);
    }
    return 0;
}

const Command kDataInfoCommands[] = {
    {"datainfo", "<project-file>", 1, 1, DataInfo},
};

} // namespace

std::span<const Command> DataInfoCommands()
{
    return kDataInfoCommands;
}
