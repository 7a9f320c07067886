/*
 * Builds a translation package, a zip of the entries flagged on one side. ExportTranslationPackage
 * handles an existing output file, saves the side and makes a temporary folder. DoExportTempFolder
 * then creates maps, topics and images in it, copies the project and schema files through the
 * store and loads the copy into a TPackageExcerpt. A TPackageWriter walks the compare tree, adding
 * flagged TOC items, variables and strings to the excerpt and copying flagged topics while
 * collecting the pictures they name. It then writes the maps, copies the pictures it finds, writes
 * the excerpt's project XML and builds an HTML report, and ZipTempFiles packs the folder.
 */
#include "session/SessionExport.h"

#include "core/QZFileInterfaces.h"
#include "core/QZHooks.h"
#include "core/QZStrUtils.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/Format.h"
#include "core/delphi/MemoryStream.h"
#include "core/uQZCommonFiles.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/ScratchFolder.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/store/QZXmlDAL.h"
#include "project/store/QZZipArchive.h"
#include "project/xml/QZXMLTopicScanners.h"
#include "session/PackageExcerpt.h"
#include "session/PackageSteps.h"
#include "session/SessionModel.h"

#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>

// Turns a picture name into a file to copy; while it is unset no picture is found, and each one is
// reported missing.
TPackagePictureLookup PackagePictureLookupHook;

namespace {

const QString kTask = QStringLiteral("Export Translation Package");
// Files beside the project that go into the package unchanged when the store holds them.
const QString kSchemaFiles[] = {QStringLiteral("helpproject.xsd"), QStringLiteral("helpproject.xsl")};

// The package's subfolder under the temporary folder, made with its parents.
bool MakeFolder(const QString& AFolder)
{
    return platform::fs::makePath(AFolder);
}

// The name as it stands on disk, relative to the project folder, with "/" separators; the
// stored name when the file lies elsewhere.
QString RelativeNameOnDisk(const QString& AProjectFolder, const QString& AFullName,
                           const QString& AStoredName)
{
    const QString onDisk = platform::fs::resolvePath(AFullName);
    // The prefix test is case-sensitive.
    if (onDisk.startsWith(AProjectFolder))
        return onDisk.mid(AProjectFolder.size());
    return BackslashesToSlashes(AStoredName);
}

QString WithoutExtension(const QString& AFileName)
{
    // Cuts as many characters from the end as ExtractFileExtEx returns, so a name without an
    // extension comes back whole.
    return AFileName.left(AFileName.size() - ExtractFileExtEx(AFileName).size());
}

// A stored file of the project as its store reads it: a file of the project folder or an
// entry of a compressed project.
std::optional<QByteArray> ReadStored(TQZDataAbstractionLayer& ADAL, const QString& AName)
{
    IQZFile* file = nullptr;
    std::unique_ptr<delphi::TStream> stream;
    if (ADAL.FileGet(AName, file) != qzrcOk || !file || !file->GetFileExists() ||
        file->GetDataStream(stream, qzrmVirtualized) != qzrcOk || !stream)
        return std::nullopt;
    // The whole stream is read from its start.
    stream->SetPosition(0);
    return stream->ReadAll();
}

// A new file of the package folder; false when the name leaves it, the file exists or
// cannot be written.
bool WriteNew(const QString& AFolder, const QString& AName, const QByteArray& AData)
{
    // confinedJoin yields nothing for a name that would leave AFolder; an existing file is never
    // overwritten, so a second topic with the same relative name fails.
    const std::optional<QString> target = platform::fs::confinedJoin(AFolder, AName);
    return target && !platform::fs::exists(*target) && platform::fs::writeFile(*target, AData);
}

bool IsCompressed(const TQZDataAbstractionLayer& ADAL)
{
    // Only an XML store of the zip-based type counts; topics of any other store are copied from
    // their path on disk.
    const auto* store = dynamic_cast<const TQZXmlDAL*>(&ADAL);
    return store && store->FileType() == qzpftZipBased;
}

// What one export run collects while it walks the compare tree.
class TPackageWriter
{
public:
    TPackageWriter(TSessionModel& ASession, TQZDataAbstractionLayer& ADAL, int ASide,
                   const QString& ATempFolder)
        : FSession(ASession), FDAL(ADAL), FSide(ASide), FTempFolder(ATempFolder), FTopics(ATempFolder),
          FImages(ATempFolder + QStringLiteral("/images")), FCompressed(IsCompressed(ADAL))
    {
        // Resolved so RelativeNameOnDisk compares against the real project folder.
        FProjectFile = platform::fs::resolvePath(ADAL.Project().ProjectFileName());
        FProjectFolder = ExtractFilePathEx(FProjectFile);
    }

    bool LoadExcerpt(const QString& ACopiedProject)
    {
        const std::optional<QByteArray> xml = platform::fs::readFile(ACopiedProject);
        // False when the copied project cannot be read or the excerpt does not load it.
        return xml && FExcerpt.Load(*xml);
    }

    void Walk(bool ATOCAutoInclude)
    {
        const TCompareTree& tree = FSession.Tree();
        // Visits every node in tree order; entries absent on the side and kinds other than these
        // four are passed over.
        for (TCompareNode* node = tree.First(); node; node = tree.Next(node)) {
            const TTreeData& data = node->Data;
            if (!data.Present(FSide))
                continue;
            const bool flagged = data.Translate[FSide];
            switch (data.NodeType) {
            case ntTocItem:
                // A TOC item goes along when it is flagged itself or, with ATOCAutoInclude, when
                // it links to a flagged topic.
                if (flagged || (ATOCAutoInclude && LinksToFlaggedTopic(data)))
                    ExportTocItem(data);
                break;
            case ntTopicFile:
                if (flagged)
                    ExportTopic(data);
                break;
            case ntVariableItem:
                if (flagged)
                    ExportVariable(data);
                break;
            case ntStringItem:
                if (flagged)
                    ExportString(data);
                break;
            default:
                break;
            }
        }
    }

    // The first map that could not be written stops the step: AFailed names it.
    bool WriteMaps(QString& AFailed)
    {
        for (const auto& [fileName, xml] : FExcerpt.Maps()) {
            // Each map of the excerpt is written under "maps" by its file name, confined to that
            // folder.
            const std::optional<QString> target =
                platform::fs::confinedJoin(FTempFolder + QStringLiteral("/maps"), fileName);
            if (!target || !platform::fs::writeFile(*target, xml)) {
                AFailed = QStringLiteral("maps/") + fileName;
                return false;
            }
        }
        return true;
    }

    void CopyPictures()
    {
        // A picture that is found and copied leaves FPictures, so whatever remains is what Report
        // lists as missing.
        for (auto picture = FPictures.begin(); picture != FPictures.end();) {
            const QString found = PictureFile(picture.value());
            if (!found.isEmpty() && FImages.copy(found, picture.value(), true)) {
                ++FImageCount;
                picture = FPictures.erase(picture);
            } else {
                ++picture;
            }
        }
    }

    bool WriteProject(const QString& ACopiedProject)
    {
        return platform::fs::writeFile(ACopiedProject, FExcerpt.ProjectXml());
    }

    void Report(QStringList& AReport) const
    {
        AReport << QStringLiteral(
                       "<h2>Create Translation Package</h2><p><b>The translation package contains:</b></p>")
                << delphi::Format(QStringLiteral("<p>%d TOC Entries</p><p>%d Topics</p><p>%d Variables</p>"
                                                 "<p>%d Configuration Strings</p><p>%d Images</p>"),
                                  {FTocCount, FTopicCount, FVariableCount, FStringCount, FImageCount})
                << QStringLiteral("<h2>Errors:</h2>");
        // "None" appears only when no topic failed and every picture was found.
        if (FErrors.isEmpty() && FPictures.isEmpty()) {
            AReport << QStringLiteral("<p>None</p>");
            return;
        }
        AReport << FErrors;
        for (const QString& name : FPictures)
            AReport << QStringLiteral("<p>Image <b>%1</b> not found</p>").arg(name.toHtmlEscaped());
    }

private:
    // A TOC item is taken along when the topic it links to is flagged on this side.
    bool LinksToFlaggedTopic(const TTreeData& AData) const
    {
        const TQZTopicRef* item = AData.DataInfoAs<TQZTopicRef>(FSide);
        // An item without an HRef is never included through this rule.
        if (!item || item->HRef().isEmpty())
            return false;
        // The HRef is looked up as a topic ID under rootTopics on this side.
        const TCompareNode* topic = FSession.GetNodeID(FSession.rootTopics, item->HRef(), FSide);
        return topic && topic->Data.NodeType == ntTopicFile && topic->Data.Translate[FSide];
    }

    void ExportTocItem(const TTreeData& AData)
    {
        const TQZTopicRef* item = AData.DataInfoAs<TQZTopicRef>(FSide);
        if (!item)
            return;
        const TQZXMLSource* source = item->XMLSource();
        const QString mapFile = source ? ExtractFileNameEx(source->FileName()) : QString();
        // An item whose source has no file name goes into "table_of_contents.xml".
        FExcerpt.AddTocItem(mapFile.isEmpty() ? QStringLiteral("table_of_contents.xml") : mapFile, *item);
        ++FTocCount;
    }

    void ExportTopic(const TTreeData& AData)
    {
        // For a compressed project the stored name is the relative path; otherwise the path on
        // disk relative to the project folder is used.
        const QString relative = FCompressed ? BackslashesToSlashes(AData.InternalFilename[FSide])
                                             : RelativeNameOnDisk(FProjectFolder, AData.Datastring[FSide],
                                                                  AData.InternalFilename[FSide]);
        const QString folder = ExtractFilePathEx(relative);
        // The folder is registered in the excerpt even when the copy then fails.
        FExcerpt.AddTopicFolder(folder);
        std::optional<QByteArray> copied;
        // When the folder could not be made, no copy is tried and the topic is listed as failed.
        if (TopicFolderMade(folder))
            copied = FCompressed ? CopyStoredTopic(AData.InternalFilename[FSide], relative)
                                 : FTopics.copy(AData.Datastring[FSide], relative, false);
        if (!copied) {
            FErrors << QStringLiteral("<p>Failed to copy topic <b>%1</b></p>")
                           .arg(SlashesToBackslashes(relative).toHtmlEscaped());
            return;
        }
        ++FTopicCount;
        // The pictures are found in the bytes just copied, not in a second read of the copy.
        delphi::TMemoryStream content(std::move(*copied));
        // ScanTopicImages returns one reference per CRLF-separated line.
        for (const QString& line : ScanTopicImages(content).split(QStringLiteral("\r\n"))) {
            // Only the name part counts; the package keeps every picture in one folder.
            const QString name = ExtractFilePart(line.trimmed());
            // Blank lines are skipped; keying by the case-folded name collects names that differ
            // only in case once.
            if (!line.trimmed().isEmpty())
                FPictures.insert(name.toCaseFolded(), name);
        }
    }

    void ExportVariable(const TTreeData& AData)
    {
        const TQZVariableItem* variable = AData.DataInfoAs<TQZVariableItem>(FSide);
        if (!variable)
            return;
        FExcerpt.AddVariable(variable->Name(), variable->VarType(), variable->Value());
        ++FVariableCount;
    }

    void ExportString(const TTreeData& AData)
    {
        const QString& value = AData.Datastring[FSide];
        // A blank value is skipped and not counted.
        if (value.trimmed().isEmpty())
            return;
        FExcerpt.AddConfigString(AData.ID, value);
        ++FStringCount;
    }

    // A topic of a compressed project is read through its store.
    std::optional<QByteArray> CopyStoredTopic(const QString& AStoredName, const QString& ARelative)
    {
        std::optional<QByteArray> content = ReadStored(FDAL, AStoredName);
        // Returns the bytes written, which ExportTopic then scans for pictures.
        if (!content || !WriteNew(FTempFolder, ARelative, *content))
            return std::nullopt;
        return content;
    }

    // The folder of a topic's copy, confined to the temporary folder and made once.
    bool TopicFolderMade(const QString& AFolder)
    {
        // Each folder is tried once; a failure is cached too, so later topics in the same folder
        // fail without a retry.
        const auto known = FTopicFolders.constFind(AFolder);
        if (known != FTopicFolders.cend())
            return *known;
        const std::optional<QString> target = platform::fs::confinedJoin(FTempFolder, AFolder);
        const bool made = target && MakeFolder(*target);
        FTopicFolders.insert(AFolder, made);
        return made;
    }

    QString PictureFile(const QString& AName) const
    {
        // Empty, "." and ".." names are never looked up.
        if (AName.isEmpty() || AName == u'.' || AName == QLatin1String("..") || !PackagePictureLookupHook)
            return QString();
        return PackagePictureLookupHook(FDAL, AName);
    }

    TSessionModel& FSession;
    TQZDataAbstractionLayer& FDAL;
    int FSide;
    QString FTempFolder;
    QString FProjectFile;
    QString FProjectFolder;
    // The copies of topics and pictures, written once into a folder that is zipped and removed.
    platform::fs::ScratchFolder FTopics;
    platform::fs::ScratchFolder FImages;
    bool FCompressed;
    // Relative folder mapped to whether making it succeeded.
    QHash<QString, bool> FTopicFolders;
    TPackageExcerpt FExcerpt;
    // Case-folded name to the name as the first topic wrote it.
    QMap<QString, QString> FPictures;
    QStringList FErrors;
    // Counts shown in the report; each rises only after its entry was added or copied.
    int FTocCount = 0;
    int FTopicCount = 0;
    int FVariableCount = 0;
    int FStringCount = 0;
    int FImageCount = 0;
};

// The project file and the schema files beside it, read through the store; a schema file
// the project has not written yet is left out (the store writes both on its first save).
// The package's project file has the project's name, with ".qzxp" for a compressed project.
bool CopyProjectFiles(TQZDataAbstractionLayer& ADAL, const QString& ATempFolder, QString& ACopiedProject)
{
    QString name = ExtractFileNameEx(platform::fs::resolvePath(ADAL.Project().ProjectFileName()));
    // Any other extension is replaced by ".qzxp".
    if (!name.endsWith(QLatin1String(".qzxp"), Qt::CaseInsensitive))
        name = WithoutExtension(name) + QStringLiteral(".qzxp");
    ACopiedProject = ATempFolder + u'/' + name;
    const TQZXMLSource* mainSource = ADAL.Project().MainXMLSource();
    // The content comes from the file of the main XML source as the store reads it, not from the
    // project file on disk.
    const std::optional<QByteArray> project =
        mainSource ? ReadStored(ADAL, mainSource->FileName()) : std::nullopt;
    if (!project || !WriteNew(ATempFolder, name, *project))
        return false;
    for (const QString& schema : kSchemaFiles) {
        IQZFile* file = nullptr;
        // A schema the store does not hold is skipped; one it holds but that cannot be read or
        // written fails the whole step.
        if (ADAL.FileGet(schema, file) != qzrcOk || !file || !file->GetFileExists())
            continue;
        const std::optional<QByteArray> content = ReadStored(ADAL, schema);
        if (!content || !WriteNew(ATempFolder, schema, *content))
            return false;
    }
    return true;
}

void ShowProgress(void* AOwner, const QString& AInfo, int APercent)
{
    bool proceed = true;
    // Progress is shown under the export's task title.
    DoShowProgress(AOwner, kTask, AInfo, APercent, proceed);
}

} // namespace

QString TranslationPackageName(const QString& AProjectFile)
{
    // The extension is replaced by "_TranslationPackage.zip".
    return WithoutExtension(AProjectFile) + QStringLiteral("_TranslationPackage.zip");
}

bool DoExportTempFolder(TSessionModel& ASession, TQZDataAbstractionLayer& ADAL, int ASide,
                        const QString& ATempFolder, bool ATOCAutoInclude, QStringList& AReport)
{
    void* owner = ASession.Owner;
    // The three subfolders are made before anything is copied; any failure shows an error and
    // stops the export.
    for (const QString& folder :
         {QStringLiteral("maps"), QStringLiteral("topics"), QStringLiteral("images")}) {
        if (!MakeFolder(ATempFolder + u'/' + folder)) {
            DoShowMessage(owner, QZKindError,
                          QStringLiteral("Cannot create temporary export directory \"%1\"").arg(ATempFolder));
            return false;
        }
    }
    TPackageWriter writer(ASession, ADAL, ASide, ATempFolder);
    QString copiedProject;
    // The excerpt is loaded from the copy just written, and WriteProject later writes its result
    // back to that copy's path.
    if (!CopyProjectFiles(ADAL, ATempFolder, copiedProject) || !writer.LoadExcerpt(copiedProject)) {
        DoShowMessage(owner, QZKindError,
                      QStringLiteral("Cannot copy project files to folder \"%1\"").arg(ATempFolder));
        return false;
    }
    // Marks a long operation until the function returns.
    const TLongOperationScope operation(owner, true);
    ShowProgress(owner, QStringLiteral("Creating output files ... "), 0);
    // The walk fills the excerpt and copies the topics; maps and project XML can only be written
    // after it.
    writer.Walk(ATOCAutoInclude);
    QString failed;
    if (!writer.WriteMaps(failed)) {
        DoShowMessage(owner, QZKindError, QStringLiteral("Cannot write the package file \"%1\"").arg(failed));
        return false;
    }
    ShowProgress(owner, QStringLiteral("Copying images ... "), 50);
    // Pictures are copied after the walk, once every topic has added its references.
    writer.CopyPictures();
    // Written last, once the walk has added every TOC item, variable and string to the excerpt.
    if (!writer.WriteProject(copiedProject)) {
        DoShowMessage(
            owner, QZKindError,
            QStringLiteral("Cannot write the package file \"%1\"").arg(ExtractFileNameEx(copiedProject)));
        return false;
    }
    writer.Report(AReport);
    return true;
}

bool ZipTempFiles(const QString& AOutputDir, const QString& AArchiveName)
{
    // Any std::exception from creating or filling the archive yields false; other exception types
    // pass on.
    try {
        // Created in exclusive mode, so an existing archive is not reused;
        // ExportTranslationPackage removes an earlier file first.
        TQZZipArchive archive(AArchiveName, kZipModeCreateExclusive, false);
        archive.SetCompressionLevel(1);
        archive.BeginUpdate();
        // Entry names are paths relative to the folder: "<folder>/maps/a.xml" is stored as
        // "maps/a.xml".
        const QString base = QDir(AOutputDir).absolutePath() + u'/';
        // Hidden and system files are included, through every subfolder.
        QDirIterator files(AOutputDir, QDir::Files | QDir::Hidden | QDir::System,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString fileName = files.next();
            // A file that cannot be read is stored empty rather than skipped.
            delphi::TMemoryStream content(platform::fs::readFile(fileName).value_or(QByteArray()));
            const std::optional<QDateTime> modified = platform::fs::lastModified(fileName);
            archive.AddFromStream(fileName.mid(base.size()), content,
                                  modified ? delphi::FromQDateTime(*modified) : delphi::Now());
        }
        archive.EndUpdate();
        return true;
    } catch (const std::exception&) {
        // Any failure means no usable package; the caller reports it.
        return false;
    }
}

bool ExportTranslationPackage(TSessionModel& ASession, int ASide, const QString& AOutputFile,
                              bool ATOCAutoInclude, QString& AReport)
{
    void* owner = ASession.Owner;
    // An existing output file is kept, and nothing is exported, unless the question returns 1 and
    // removing the file succeeds.
    if (platform::fs::exists(AOutputFile)) {
        if (DoAskQuestionFmt(
                owner, 0, QString(), {QStringLiteral("Yes"), QStringLiteral("No")},
                QStringLiteral("The output file \"%s\" already exists. Do you want to overwrite it?"),
                {ExtractFileNameEx(AOutputFile)}) != 1 ||
            !platform::fs::removeFile(AOutputFile))
            return false;
    }
    // Nothing is exported when saving the side fails.
    if (!SaveSideForPackage(ASession, ASide))
        return false;
    TQZDataAbstractionLayer* store = ASession.GetDAL(ASide);
    // Removed with its contents when this function returns, after the zip has been written.
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        DoShowMessage(owner, QZKindError,
                      QStringLiteral("Cannot create temporary export directory \"%1\"").arg(folder.path()));
        return false;
    }
    QStringList report;
    // A package that misses a part it must hold is not written at all.
    if (!DoExportTempFolder(ASession, *store, ASide, folder.path(), ATOCAutoInclude, report))
        return false;
    // The report is handed out before zipping, so the caller has it even when the zip fails.
    AReport = report.join(QString());
    if (!ZipTempFiles(folder.path(), AOutputFile)) {
        DoShowMessage(owner, QZKindError,
                      QStringLiteral("Failed to create ZIP file \"%1\"").arg(AOutputFile));
        return false;
    }
    return true;
}
