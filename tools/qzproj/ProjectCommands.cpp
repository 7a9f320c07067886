/*
 * Implements qzproj's project commands: new, summary, round-trip, replace-topic, save-as,
 * skin-folders and archive-list. Most commands open the project through TQZXmlDAL via OpenProject.
 * round-trip and skin-folders open it read-only; summary opens it as the program does but writes
 * nothing. Store failures are printed as "qzproj: <reason>" and give exit code 1. Documents made
 * by WriteProjectDocuments are turned into a DocumentList and written by WriteDocumentsToFiles.
 * ProjectCommands hands the table of commands to the driver.
 */
#include "tools/qzproj/Command.h"
#include "tools/qzproj/DocumentFiles.h"

#include "core/delphi/MemoryStream.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/model/QZProjectDocuments.h"
#include "project/store/QZSkinFolders.h"
#include "project/store/QZXmlDAL.h"
#include "project/store/QZZipArchive.h"

#include <QFileInfo>

namespace {

// Keeps the documents in their order. That matters because WriteDocumentsToFiles sends the first
// one to the target file and the rest beside it.
DocumentList AsDocumentList(const QList<TQZProjectDocument>& ADocuments)
{
    DocumentList documents;
    for (const TQZProjectDocument& document : ADocuments)
        documents.append({document.Name, document.Bytes});
    return documents;
}

// One line per value, so that a multi-line text cannot pass for further entries.
QString OneLine(QString AText)
{
    // Backslashes are escaped first. A text holding a backslash followed by n then prints as \\n,
    // while a real line break prints as \n, so the two stay distinct.
    return AText.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

// Groups are walked recursively. Only leaf values are printed, each under its full name.
void PrintConfigValues(const TQZPropertyItem& AItem, QTextStream& out)
{
    for (int i = 0; i < AItem.Count(); ++i) {
        const TQZPropertyItem& child = *AItem.Items(i);
        if (child.IsGroup())
            PrintConfigValues(child, out);
        else
            out << "  " << child.FullName() << " = " << OneLine(child.GetValue()) << '\n';
    }
}

int New(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    // The absolute path is both the existence check and the help name, so a relative argument
    // names the same file in both.
    const QString fileName = QFileInfo(arguments[0]).absoluteFilePath();
    // A new project never replaces one that is there.
    if (platform::fs::exists(fileName)) {
        err << "qzproj: " << fileName << " exists already\n";
        return 1;
    }
    TQZProjectDescriptor project;
    project.SetHelpName(fileName);
    // The first document lands at fileName; any further ones are written into its folder.
    return WriteDocumentsToFiles(AsDocumentList(WriteProjectDocuments(project)), fileName, err);
}

// Opens the project as the program does; 1 with the reason when it cannot.
int OpenProject(TQZXmlDAL& AStore, const QString& AFileName, TQZProjectOpenFlags AFlags, QTextStream& err)
{
    // The absolute path is passed, so relative arguments work from the current directory.
    if (AStore.ProjectOpen(QFileInfo(AFileName).absoluteFilePath(), AFlags, QString()) == qzrcOk)
        return 0;
    err << "qzproj: " << AStore.LastError() << '\n';
    return 1;
}

// Reports a store failure that happens after the project is open, in the same form as OpenProject.
int Fail(TQZXmlDAL& AStore, QTextStream& err)
{
    err << "qzproj: " << AStore.LastError() << '\n';
    return 1;
}

void PrintNamespaces(TQZNamespaceCollection& ANamespaces, QTextStream& out)
{
    out << "namespaces:\n";
    for (int i = 0; i < ANamespaces.Count(); ++i) {
        TQZNamespaceItem& item = *ANamespaces.GetItem(i);
        const IQZProjectStore* child = item.DAL();
        // With no child store the namespace shows its error. Otherwise it shows whether that store
        // can be modified.
        const QString state = !child                      ? item.LastError()
                              : child->ProjectCanModify() ? QStringLiteral("writable")
                                                          : QStringLiteral("read-only");
        out << "  " << item.Name() << " = " << OneLine(state) << '\n';
    }
}

void PrintRepository(const TQZProjectDescriptor& AProject, QTextStream& out)
{
    const TQZRepositoryItem* item = AProject.RepositoryItem();
    if (!item) {
        out << "repository: none\n";
        return;
    }
    out << "repository: " << item->RepositoryName() << " = " << item->RepositoryFileName()
        << (item->State() == qzrisLoaded ? " (loaded)" : " (not loaded)") << '\n';
}

void PrintExportTasks(const TQZExportTaskCollection& ATasks, QTextStream& out)
{
    out << "export-actions:\n";
    for (int task = 0; task < ATasks.Count(); ++task) {
        // Each action prints on its own line as "task / action (format)"; a task with no actions
        // prints nothing.
        const TQZExportTaskActionCollection& actions = ATasks.GetItem(task)->TaskActions();
        for (int action = 0; action < actions.Count(); ++action)
            out << "  " << ATasks.GetItem(task)->Name() << " / " << actions.GetItem(action)->Name() << " ("
                << actions.GetItem(action)->FormatAsString() << ")\n";
    }
}

void PrintVersionControl(TQZXmlDAL& AStore, QTextStream& out)
{
    out << "version control: ";
    // A TFS client takes precedence over any other version control, which is then not reported.
    if (const IQZTFSClient* client = AStore.TFSClient()) {
        out << "TFS " << AStore.TFSGetCollection() << ' ' << client->ProjectIdentifier() << '\n';
        return;
    }
    if (!AStore.VcsActive()) {
        out << "none\n";
        return;
    }
    // The vendor number from the store indexes this table of names.
    static const char* const vendors[] = {"unknown", "Microsoft", "PushOk"};
    out << "provider \"" << AStore.VCSProviderName() << "\" active, vendor " << vendors[AStore.VCSGetVendor()]
        << ", manual check-out " << (AStore.VCSManuallyCheckOut() ? "on" : "off") << '\n';
}

// Opened as the program opens it, so that the children show how they would open; nothing is written.
int Summary(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TQZXmlDAL store;
    if (const int failed = OpenProject(store, arguments[0], {}, err))
        return failed;
    TQZProjectDescriptor& project = store.Project();
    // The namespaces are prepared before PrintNamespaces reads each item's store or error.
    project.PrepareNamespaces(true);
    out << "toc-nodes: " << project.GetTOCCount() << '\n';
    // Two counts are shown: the entries in the project file list and the files the project
    // reports.
    out << "project-files: " << project.ProjectFiles().Count() << " entries, " << project.GetFileCount()
        << " files\n";
    out << "config-values:\n";
    PrintConfigValues(project.Properties(), out);
    out << "variables:\n";
    for (int i = 0; i < project.Variables().Count(); ++i) {
        const TQZVariableItem& variable = *project.Variables().GetItem(i);
        out << "  " << variable.Name() << " = " << OneLine(variable.Value()) << '\n';
    }
    PrintNamespaces(project.Namespaces(), out);
    PrintRepository(project, out);
    out << "help-windows:\n";
    for (int i = 0; i < project.HelpWindows().Count(); ++i)
        out << "  " << project.HelpWindows().GetItem(i)->Name() << '\n';
    PrintExportTasks(project.ExportTasks(), out);
    PrintVersionControl(store, out);
    return 0;
}

int RoundTrip(const QStringList& arguments, QTextStream&, QTextStream& err)
{
    TQZXmlDAL store;
    if (const int failed = OpenProject(store, arguments[0], TQZProjectOpenFlags{qzofReadOnly}, err))
        return failed;
    // The documents are regenerated from the loaded model and written to the out file and beside
    // it; the project itself is not written.
    return WriteDocumentsToFiles(AsDocumentList(WriteProjectDocuments(store.Project())), arguments[1], err);
}

int ReplaceTopic(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // The content file is read before the project is opened, so an unreadable file fails without
    // touching the project.
    const std::optional<QByteArray> content = platform::fs::readFile(arguments[2]);
    if (!content) {
        err << "qzproj: cannot read " << arguments[2] << '\n';
        return 1;
    }
    TQZXmlDAL store;
    if (const int failed = OpenProject(store, arguments[0], {}, err))
        return failed;
    IQZFile* file = nullptr;
    delphi::TMemoryStream data(*content);
    // The steps run in order and stop at the first one not returning qzrcOk. The file is fetched,
    // made modifiable, overwritten from the stream at offset 0, and the project is saved. Fail
    // then prints the store's last error.
    if (store.FileGet(arguments[1], file) != qzrcOk || file->StartModify() != qzrcOk ||
        file->WriteDataStream(data, 0) != qzrcOk || store.ProjectSave(false) != qzrcOk)
        return Fail(store, err);
    out << "saved " << arguments[1] << '\n';
    return 0;
}

int SaveAs(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // Only a third argument equal to "--copy" sets the copy mode; any other third argument is
    // ignored. For example: save-as a.qzxp b.qzxz --copy.
    const bool asCopy = arguments.size() > 2 && arguments[2] == QStringLiteral("--copy");
    TQZXmlDAL store;
    if (const int failed = OpenProject(store, arguments[0], {}, err))
        return failed;
    if (store.ProjectSaveAs(QFileInfo(arguments[1]).absoluteFilePath(), asCopy, qzpftUnknown) != qzrcOk)
        return Fail(store, err);
    // The counts of files written and files that failed come from the store after the save-as.
    out << "written " << store.SaveAsInfo().WrittenFiles << ", failed " << store.SaveAsInfo().ErrorFiles
        << '\n';
    return 0;
}

int SkinFolders(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // The format name is checked before the project is opened, so an unknown format fails without
    // opening it.
    const TQZExportKind kind = ExportKindFromFormatName(arguments[1]);
    if (kind == qzekUndefined) {
        err << "qzproj: unknown format " << arguments[1] << '\n';
        return 1;
    }
    TQZXmlDAL store;
    if (const int failed = OpenProject(store, arguments[0], TQZProjectOpenFlags{qzofReadOnly}, err))
        return failed;
    for (const TQZSkinFolderInfo& skin : GetSkinFolders(store, kind))
        out << skin.FileName << '\n';
    return 0;
}

int ArchiveList(const QStringList& arguments, QTextStream& out, QTextStream&)
{
    // The archive is opened read-only. Each entry prints as its name, a tab, and its size from the
    // file properties.
    TQZZipArchive archive(arguments[0], kZipModeReadOnlyShareAll, false);
    TQZStringList names;
    archive.GetListOfFiles(names);
    for (int index = 0; index < names.Count(); ++index) {
        TQZFileProperties properties;
        archive.GetFileProperties(names.Strings(index), properties);
        out << names.Strings(index) << '\t' << properties.FileSize << '\n';
    }
    return 0;
}

// The two numbers give each command's fewest and most arguments, matching the usage text; save-as
// takes 2 or 3 because of the optional --copy.
const Command kProjectCommands[] = {
    {"new", "<file.qzxp>", 1, 1, New},
    {"summary", "<project-file>", 1, 1, Summary},
    {"round-trip", "<project-file> <out-file>", 2, 2, RoundTrip},
    {"replace-topic", "<project-file> <stored name> <content file>", 3, 3, ReplaceTopic},
    {"save-as", "<project-file> <target .qzxp or .qzxz> [--copy]", 2, 3, SaveAs},
    {"skin-folders", "<project-file> <format: CHM, HTM, PDF, HXS, RTF, EXE, EPUB, MOBI or XML>", 2, 2,
     SkinFolders},
    {"archive-list", "<archive>", 1, 1, ArchiveList},
};

} // namespace

std::span<const Command> ProjectCommands()
{
    return kProjectCommands;
}
