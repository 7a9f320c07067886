/*
 * Creates a translation sibling of a master project: a copy in another folder whose project
 * carries a new language, charset and a link back to the master. CreateLanguageSibling checks the
 * target folder and the languages. CreateNewProject then makes the folder and copies the project
 * with CopyProject, which copies the whole tree, selected parts, or converts through the XML store
 * when the project kinds differ. It then reopens the copy with SetSiblingLanguage to write its
 * admin keys. ReadSiblingMaster and SiblingTargetFile give the start page the master's language
 * and a proposed target path.
 */
#include "session/SessionSibling.h"

#include "core/QZCharsets.h"
#include "core/QZHooks.h"
#include "core/QZLanguages.h"
#include "core/QZStrUtils.h"
#include "core/delphi/Format.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZStoreMedium.h"
#include "project/store/QZXmlDAL.h"
#include "session/PackageSteps.h"

namespace {

const QString kSiblingTask = QStringLiteral("Create language sibling");
const QString kProjectGroup = QStringLiteral("PROJECT");

// Names compare case-insensitively, so ".GIT" folders and "Lock.LCK" files are left out too.
bool IsLeftOut(const QString& AName, bool AFolder)
{
    if (AFolder)
        return AName.compare(QLatin1String(".svn"), Qt::CaseInsensitive) == 0 ||
               AName.compare(QLatin1String(".git"), Qt::CaseInsensitive) == 0;
    return AName.endsWith(QLatin1String(".lck"), Qt::CaseInsensitive);
}

// Copies the folder tree with the names it has on disk; symlinked folders are not followed,
// and a target inside the tree is not copied into itself.
bool CopyTree(const QString& AFrom, const QString& ATo, const QString& ATargetRoot)
{
    // The result starts from creating the target folder. In each copy line the call stands before
    // "&& copied", so one failure does not stop later copies, yet the result is false if any step
    // failed.
    bool copied = platform::fs::makePath(ATo);
    for (const QString& name : platform::fs::entryNames(AFrom, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!IsLeftOut(name, false))
            copied = platform::fs::copyFile(AFrom + u'/' + name, ATo + u'/' + name, false) && copied;
    }
    for (const QString& name : platform::fs::entryNames(AFrom, QDir::Dirs | QDir::NoDotAndDotDot |
                                                                   QDir::Hidden | QDir::NoSymLinks)) {
        const QString folder = AFrom + u'/' + name;
        // Comparing with the target root keeps a target folder that lies inside the source from
        // being copied into itself.
        if (!IsLeftOut(name, true) && QDir(folder) != QDir(ATargetRoot))
            copied = CopyTree(folder, ATo + u'/' + name, ATargetRoot) && copied;
    }
    return copied;
}

bool IsEmptyFolder(const QString& AFolder)
{
    // Hidden and system entries count, so a folder holding only such files is not empty.
    return platform::fs::entryNames(AFolder,
                                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
        .isEmpty();
}

// The master written anew by its store in the kind of project the target's name asks for
// (".qzxz" a compressed project, else a folder one), with every file the project holds.
bool ConvertProject(const QString& Source, const QString& Target)
{
    TQZXmlDAL store;
    if (store.ProjectOpen(Source, TQZProjectOpenFlags{qzofReadOnly}, QString()) != qzrcOk)
        return false;
    // The kind of project written comes from the target's name, not the source's.
    const bool saved = store.ProjectSaveAs(Target, false, ProjectFileTypeOf(Target, qzpftUnknown)) == qzrcOk;
    // The store is closed on both outcomes before the result is returned.
    store.ProjectClose();
    return saved;
}

bool CopyProject(const QString& Source, const QString& Target, bool CopyStructure)
{
    // The source folder comes from the resolved path, so a linked project file copies the folder
    // it really lies in.
    const QString sourceFolder = ExtractFileDirEx(platform::fs::resolvePath(Source));
    const QString targetFolder = ExtractFileDirEx(Target);
    // A copy of the master's file under a name of the other kind would not open.
    if (ProjectFileTypeOf(Source, qzpftUnknown) != ProjectFileTypeOf(Target, qzpftUnknown))
        return ConvertProject(Source, Target);
    // The copied project file keeps the master's resolved name and is renamed only when the
    // target's name differs, ignoring case.
    if (CopyStructure) {
        bool copied = CopyTree(sourceFolder, targetFolder, targetFolder);
        const QString copiedProject =
            targetFolder + u'/' + ExtractFileNameEx(platform::fs::resolvePath(Source));
        if (ExtractFileNameEx(Source).compare(ExtractFileNameEx(Target), Qt::CaseInsensitive) != 0)
            copied = platform::fs::renameFile(copiedProject, Target) && copied;
        return copied;
    }
    // Without CopyStructure only the project file, the two schema files and the three known
    // folders are taken.
    bool copied = platform::fs::copyFile(Source, Target, false);
    // The schema and style sheet beside the project file come along when the master has them.
    for (const QString& schema : {kQZSchemaFile, kQZStyleSheetFile}) {
        // Each optional file is looked up after resolving links and copied under its resolved
        // name; a missing one is skipped without failing.
        const QString onDisk = platform::fs::resolvePath(sourceFolder + u'/' + schema);
        if (platform::fs::isFile(onDisk))
            copied = platform::fs::copyFile(onDisk, targetFolder + u'/' + ExtractFileNameEx(onDisk), false) &&
                     copied;
    }
    for (const char* folder : {"Topics", "Baggage", "Maps"}) {
        const QString onDisk = platform::fs::resolvePath(sourceFolder + u'/' + QLatin1String(folder));
        // Missing folders are skipped; existing ones are copied whole by CopyTree with the same
        // exclusions.
        if (platform::fs::isDirectory(onDisk))
            copied =
                CopyTree(onDisk, targetFolder + u'/' + ExtractFileNameEx(onDisk), targetFolder) && copied;
    }
    return copied;
}

// Gives the copy its language and the master it follows; false when it cannot be opened
// or saved.
bool SetSiblingLanguage(const QString& Source, const QString& Target, quint32 ALanguage, int ACharset)
{
    TQZXmlDAL store;
    // Opened writable, unlike the read-only opens in this file, because the copy is changed and
    // saved.
    if (store.ProjectOpen(Target, TQZProjectOpenFlags{}, QString()) != qzrcOk)
        return false;
    TQZProjectDescriptor& project = store.Project();
    // The internal structures are prepared between BeginUpdate and EndUpdate before the admin keys
    // are set, and the copy is first unbound from version control.
    store.BeginUpdate();
    store.UnbindVcsSystem(true);
    project.PrepareInternalStructure(false);
    project.PrepareInternalLists(false);
    project.PrepareNamespaces(false);
    project.InternalLoadDuplicateFileIDCounts();
    project.InternalCheckStyleParentage();
    // The language is stored as its lower-case code and the master's path exactly as passed in
    // Source.
    project.SetAdminKey(kProjectGroup, QStringLiteral("LCID"), LCIDToLanguageCode(ALanguage).toLower());
    project.SetAdminKey(kProjectGroup, QStringLiteral("CHARSET"), CharsetValueToIdent(ACharset));
    project.SetAdminKey(kProjectGroup, QStringLiteral("SYNCHRONIZEDWITHFILE"), Source);
    store.EndUpdate();
    store.ProjectModify(true);
    const bool saved = store.ProjectSave(true) == qzrcOk;
    store.ProjectClose();
    return saved;
}

} // namespace

TSiblingMaster ReadSiblingMaster(const QString& AMaster)
{
    TSiblingMaster master;
    // A missing file or a failed read-only open returns the defaults: Opened false and LCID 0.
    if (!platform::fs::isFile(AMaster))
        return master;
    TQZXmlDAL store;
    if (store.ProjectOpen(AMaster, TQZProjectOpenFlags{qzofReadOnly}, QString()) != qzrcOk)
        return master;
    const TQZProjectDescriptor& project = store.Project();
    master.Opened = true;
    master.LCID = GetLanguageLCID(project.GetAdminKey(kProjectGroup, QStringLiteral("LCID"), QString()));
    // Compared with a single character, so only the exact text "0" counts as outdated; "00" or "1"
    // does not.
    master.OutdatedXmlStructure =
        project.GetAdminKey(kProjectGroup, QStringLiteral("TIDYXML"), QStringLiteral("0")) == u'0';
    store.ProjectClose();
    return master;
}

QString SiblingTargetFile(const QString& AMaster, const QString& ALanguageCode)
{
    // Only builds the path; nothing is created here.
    return ExtractFileDirEx(AMaster) + u'_' + ALanguageCode.toUpper() + u'/' + ExtractFileNameEx(AMaster);
}

bool CreateNewProject(const QString& Source, const QString& Target, quint32 ALanguage, int ACharset,
                      bool CopyStructure, void* AOwner)
{
    const QString targetFolder = ExtractFileDirEx(Target);
    // A missing folder is created first, so a fresh folder always passes the emptiness check that
    // follows.
    if (!platform::fs::isDirectory(targetFolder) && !platform::fs::makePath(targetFolder)) {
        DoShowMessage(AOwner, QZKindError,
                      QStringLiteral("Cannot create output folder \"%1\".").arg(targetFolder));
        return false;
    }
    if (!IsEmptyFolder(targetFolder)) {
        DoShowMessage(AOwner, QZKindError,
                      QStringLiteral("Target directory is \"%1\" is not empty.").arg(targetFolder));
        return false;
    }
    // Started only after the folder checks, so their errors appear without a long operation.
    const TLongOperationScope operation(AOwner, false);
    bool proceed = true;
    // The proceed flag is never read; 0 and 50 are the only progress steps shown.
    DoShowProgress(AOwner, kSiblingTask, QStringLiteral("Copying project files..."), 0, proceed);
    // Success also requires the project file to exist at Target after copying.
    if (!CopyProject(Source, Target, CopyStructure) || !platform::fs::isFile(Target)) {
        DoShowMessage(AOwner, QZKindError,
                      delphi::Format(QStringLiteral("Could not create Project \"%s\"!"), {Target}));
        return false;
    }
    DoShowProgress(AOwner, kSiblingTask, QStringLiteral("Updating project..."), 50, proceed);
    // At this point the files exist, so the message says the project was created, and the copy is
    // left on disk.
    if (!SetSiblingLanguage(Source, Target, ALanguage, ACharset)) {
        DoShowMessage(
            AOwner, QZKindError,
            delphi::Format(QStringLiteral("Project \"%s\" was created, but the new target language could "
                                          "not be set!"),
                           {Target}));
        return false;
    }
    return true;
}

bool CreateLanguageSibling(const QString& AMaster, const QString& ATarget, quint32 AMasterLanguage,
                           quint32 ATargetLanguage, int ACharset, bool ACopyStructure, void* AOwner)
{
    const QString targetFolder = ExtractFileDirEx(ATarget);
    // A target equal to the master, ignoring case, passes over this check, but then the master's
    // folder holds the master, so CreateNewProject's own emptiness check refuses it. A missing
    // folder passes and is created later.
    if (ATarget.compare(AMaster, Qt::CaseInsensitive) != 0 && platform::fs::isDirectory(targetFolder) &&
        !IsEmptyFolder(targetFolder)) {
        DoShowMessage(
            AOwner, QZKindError,
            QStringLiteral("The target folder is NOT empty! Please specify a new or empty target folder."));
        return false;
    }
    // Checked after the folder, so a non-empty folder is reported before an equal language.
    if (AMasterLanguage == ATargetLanguage) {
        DoShowMessage(
            AOwner, QZKindError,
            QStringLiteral("Source language and target language are identical! Please specify a different "
                           "language for the translation sibling."));
        return false;
    }
    return CreateNewProject(AMaster, ATarget, ATargetLanguage, ACharset, ACopyStructure, AOwner);
}
