/*
 * Models the tree of project XML files. Each source owns its child sources, a list of file items
 * and, while writing, an exporter. Modified-flag changes are reported through the source's file
 * access. Before a part of the model is written, QZProcessXMLSource gives the target source an
 * exporter and writes an include element into the parent's exporter. ProcessXMLSource then walks
 * the tree, writes each modified source's exporter output into its file item through the
 * environment's global file index, and can commit it. Update counts, read-only and state flags are
 * pushed down to every child.
 */
#include "project/xml/QZXMLSource.h"

#include "core/delphi/MemoryStream.h"
#include "core/delphi/StringList.h"
#include "project/xml/QZFileItem.h"
#include "project/xml/QZXMLSourceEnvironment.h"
#include "project/xml/QZXmlExceptions.h"
#include "project/xml/QZXmlExporter.h"
#include "project/xml/QZXmlVocabulary.h"

TQZXMLSource::TQZXMLSource(const QString& AName, const QString& AFileName, const QString& AFilePath)
    : FName(AName), FFileName(AFileName), FFilePath(AFilePath)
{
    // Both members keep a back pointer to this source.
    FFiles.SetXMLSource(this);
    FFileAccess.SetXMLSource(this);
}

TQZXMLSource::~TQZXMLSource()
{
    // The children and the file list are freed before the environment is told. This lets it drop
    // its config, styles and help-context pointers and its detached items' links to this source.
    FItems.clear();
    FFiles.Clear();
    if (FEnvironment)
        FEnvironment->SourceDestroyed(this);
}

void TQZXMLSource::SetEnvironment(TQZXMLSourceEnvironment* Value)
{
    FEnvironment = Value;
    FFiles.SetEnvironment(Value);
}

void TQZXMLSource::Notify(TQZNotificationType AType, bool AModified)
{
    TQZNotificationParams params;
    params.Modified = AModified;
    TQZNotificationResult result;
    FFileAccess.DoNotification(AType, params, result);
}

void TQZXMLSource::SetModified(bool Value)
{
    // While read-only or while the project is being reread, the flag is left as it is and nothing
    // is notified.
    if (FReadOnly || FStates.Contains(qzxsRereadProject))
        return;
    if (FModified != Value) {
        FModified = Value;
        // The change notification fires only on a real change. The "changed" notification below
        // fires on every set to true outside an update, even when the flag was already set.
        Notify(qzntModifyChanged, Value);
    }
    if (Value && !IsUpdating())
        Notify(qzntXMLSourceChanged, true);
}

void TQZXMLSource::ClearModifiedState()
{
    SetModified(false);
    // Dropping the exporter means a later XML() returns an empty array until a new exporter is
    // set.
    FXMLWriter.reset();
    for (const auto& child : FItems)
        child->ClearModifiedState();
}

void TQZXMLSource::SetXMLWriter(std::unique_ptr<TQZXmlExporter> Value)
{
    FXMLWriter = std::move(Value);
}

QByteArray TQZXMLSource::XML() const
{
    return FXMLWriter ? FXMLWriter->DataStrA() : QByteArray();
}

void TQZXMLSource::SetReadOnlyState(bool Value)
{
    FReadOnly = Value;
    for (const auto& child : FItems)
        child->SetReadOnlyState(Value);
}

void TQZXMLSource::SetStates(TQZXMLSourceStates Value)
{
    FStates = Value;
    for (const auto& child : FItems)
        child->SetStates(Value);
}

void TQZXMLSource::BeginUpdate()
{
    // Every child is counted up too, so IsUpdating on any source in the tree tracks the root's
    // calls.
    ++FUpdateCount;
    for (const auto& child : FItems)
        child->BeginUpdate();
}

void TQZXMLSource::EndUpdate()
{
    // The count stops at 0, so extra EndUpdate calls do not make a later BeginUpdate count as
    // ended.
    if (FUpdateCount > 0)
        --FUpdateCount;
    for (const auto& child : FItems)
        child->EndUpdate();
}

void TQZXMLSource::BindChild(TQZXMLSource& AChild)
{
    // Runs for found and new children alike, so a repeated call re-copies the environment, file
    // access and read-only flag from the parent.
    AChild.SetEnvironment(FEnvironment);
    AChild.FOwnerXMLSource = this;
    AChild.FFileAccess.Assign(FFileAccess);
    AChild.FReadOnly = FReadOnly;
}

TQZXMLSource* TQZXMLSource::NewXMLSource(const QString& AName)
{
    // Names match case-insensitively, so "Topics" and "topics" give the same child.
    TQZXMLSource* child = FindItem(AName);
    if (!child) {
        FItems.push_back(std::make_unique<TQZXMLSource>(AName, QString(), QString()));
        child = FItems.back().get();
        // A new child takes the parent's update count, so the parent's later EndUpdate calls,
        // which are passed down, bring both counts back to 0 together.
        child->FUpdateCount = FUpdateCount;
    }
    BindChild(*child);
    return child;
}

TQZXMLSource* TQZXMLSource::NewXMLSource(const QString& AName, const QString& AFileName,
                                         const QString& AFilePath)
{
    TQZXMLSource* child = NewXMLSource(AName);
    // The file name and path are overwritten even when the child already existed.
    child->FFileName = AFileName;
    child->FFilePath = AFilePath;
    return child;
}

TQZXMLSource* TQZXMLSource::NewXMLSourceAndFile(const QString& AName, const QString& AFileName,
                                                const QString& AFilePath)
{
    TQZXMLSource* child = NewXMLSource(AName, AFileName, AFilePath);
    // Without an environment, no file item is found or made.
    if (!FEnvironment)
        return child;
    // The path and name are concatenated with nothing between them: "dir/" plus "a.xml" gives
    // "dir/a.xml".
    TQZFileItem* item = FEnvironment->FindFile(AFilePath + AFileName);
    if (!item)
        item = FEnvironment->NewDetachedFile(AFilePath + AFileName);
    item->SetXMLSource(child);
    return child;
}

int TQZXMLSource::FindItemIndex(const QString& AName) const
{
    // This is a linear, case-insensitive scan that returns the first match, or -1 if none matches.
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i]->FName.compare(AName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

TQZXMLSource* TQZXMLSource::FindItem(const QString& AName) const
{
    const int index = FindItemIndex(AName);
    return index < 0 ? nullptr : FItems[size_t(index)].get();
}

TQZXMLSource* TQZXMLSource::FindItemRecursive(const QString& AName)
{
    // Depth-first search: this source is checked before its children, and children are checked in
    // insertion order.
    if (FName.compare(AName, Qt::CaseInsensitive) == 0)
        return this;
    for (const auto& child : FItems) {
        if (TQZXMLSource* found = child->FindItemRecursive(AName))
            return found;
    }
    return nullptr;
}

TQZXMLSource* TQZXMLSource::FindFileXMLSource(const QString& AFileName)
{
    // Returns the first source in depth-first order whose own file list holds the name.
    if (FFiles.FindItem(AFileName))
        return this;
    for (const auto& child : FItems) {
        if (TQZXMLSource* found = child->FindFileXMLSource(AFileName))
            return found;
    }
    return nullptr;
}

bool TQZXMLSource::RemoveFile(const QString& AFileName)
{
    // Returns true whether or not the file was in this source's list.
    if (TQZFileItem* item = FFiles.FindItem(AFileName))
        FFiles.Remove(item);
    return true;
}

bool TQZXMLSource::RenameFile(const QString& AOldName, const QString& ANewName)
{
    // The rename is applied to both this source's list and the environment's global index.
    FFiles.FileRename(AOldName, ANewName);
    if (FEnvironment)
        FEnvironment->GlobalFiles().FileRename(AOldName, ANewName);
    return true;
}

bool TQZXMLSource::SetFileNameCase(const QString& AFileName)
{
    FFiles.SetFileNameCase(AFileName);
    if (FEnvironment)
        FEnvironment->GlobalFiles().SetFileNameCase(AFileName);
    return true;
}

TQZFileItem* TQZXMLSource::SourceFile()
{
    if (!FEnvironment)
        return nullptr;
    // The lookup uses path plus name, as in NewXMLSourceAndFile. Finding the item also marks it as
    // a project file.
    TQZFileItem* item = FEnvironment->FindFile(FFilePath + FFileName);
    if (item)
        item->SetIsProjectFile(true);
    return item;
}

bool TQZXMLSource::CanModify()
{
    if (FReadOnly)
        return false;
    // A source with no file item found cannot be modified.
    TQZFileItem* file = SourceFile();
    return file && file->CanModify() == qzrcOk;
}

bool TQZXMLSource::SourceAvailable()
{
    TQZFileItem* file = SourceFile();
    return file && file->SourceFileAvailable();
}

bool TQZXMLSource::AnySourceExternalChanged()
{
    TQZFileItem* file = SourceFile();
    // When this source has no file item, false is returned without checking the children.
    if (!file)
        return false;
    if (file->SourceFileChanged())
        return true;
    for (const auto& child : FItems) {
        if (child->AnySourceExternalChanged())
            return true;
    }
    return false;
}

void TQZXMLSource::AddFilesToList(delphi::TStrings& AList)
{
    if (TQZFileItem* file = SourceFile())
        AList.Add(file->GetFileName());
    for (const auto& child : FItems)
        child->AddFilesToList(AList);
}

void TQZXMLSource::ClearCheckSums(bool ARecursive)
{
    // Passing 0 to ReloadCheckSum is also done by ProcessXMLSource before each write.
    if (TQZFileItem* file = SourceFile())
        file->ReloadCheckSum(0);
    if (!ARecursive)
        return;
    for (const auto& child : FItems)
        child->ClearCheckSums(true);
}

void TQZXMLSource::ClearXMLNode(bool ARecursive)
{
    FXMLWriter.reset();
    if (!ARecursive)
        return;
    for (const auto& child : FItems)
        child->ClearXMLNode(true);
}

// A failed write leaves the source and its file marked as they were, so the
// next save tries again instead of taking the content for written.
TQZResultCode TQZXMLSource::WriteXMLToFile(bool AIsMainFile, bool AResetModified)
{
    TQZFileItem* file = SourceFile();
    if (!file)
        return qzrcError;
    std::unique_ptr<delphi::TStream> stream;
    WriteXMLToStream(AIsMainFile, stream);
    const TQZResultCode result = file->WriteDataStream(*stream, 0);
    if (result != qzrcOk)
        return result;
    // Only after a successful write is the file item marked modified and opened, and the source
    // flag optionally cleared.
    file->SetModified(true);
    file->SetFileStatus(qzfsOpened);
    if (AResetModified)
        SetModified(false);
    return result;
}

TQZResultCode TQZXMLSource::WriteXMLToStream(bool AIsMainFile, std::unique_ptr<delphi::TStream>& AStream)
{
    Q_UNUSED(AIsMainFile);
    // With no exporter, the stream holds only a fixed three-byte prefix. AIsMainFile does not
    // change the output.
    QByteArray bytes = FXMLWriter ? FXMLWriter->AsBytes(true) : QByteArray("\xEF\xBB\xBF", 3);
    AStream = std::make_unique<delphi::TMemoryStream>(std::move(bytes));
    return qzrcOk;
}

TQZResultCode TQZXMLSource::ProcessXMLSource(bool AIsMainSource, bool ARecursive, bool ACommit)
{
    TQZResultCode result = qzrcOk;
    // The cases for a modified source are: exporter and file means write and optionally commit;
    // exporter but no file means error; file but no exporter means the file is marked deleted. An
    // unmodified source is left alone.
    if (FModified) {
        TQZFileItem* file = SourceFile();
        if (FXMLWriter && file) {
            file->ReloadCheckSum(0);
            result = WriteXMLToFile(AIsMainSource, true);
            if (result == qzrcOk && ACommit)
                result = file->CommitFile();
        } else if (FXMLWriter) {
            result = qzrcError;
        } else if (file) {
            file->SetFileStatus(qzfsDeleted);
        }
    }
    // An error at this level stops the walk before any child is written.
    if (!ARecursive || result != qzrcOk)
        return result;
    for (const auto& child : FItems)
        result = child->ProcessXMLSource(false, true, ACommit);
    return result;
}

namespace {

QString expectedNames(const std::vector<quint32>& AExpected)
{
    QStringList names;
    for (quint32 id : AExpected)
        names << QString::fromLatin1(XmlElementName(id));
    return names.join(QStringLiteral(" or "));
}

bool acceptsElement(const std::vector<quint32>& AExpected, quint32 current)
{
    // Only a list holding exactly one 0 acts as a wildcard. In {0, 5}, the 0 matches only a
    // current id of 0.
    if (AExpected.size() == 1 && AExpected.front() == 0)
        return true;
    return std::find(AExpected.begin(), AExpected.end(), current) != AExpected.end();
}

} // namespace

void QZProcessXMLSource(TQZXMLSource* AParent, TQZXMLSource* AChild, const std::vector<quint32>& AExpected)
{
    if (!AChild)
        throw EQZXMLSourceException(
            QStringLiteral("Internal error in QZProcessXMLSource: XMLSource is not assigned."));
    // Both sources are flagged in use whichever branch is taken.
    AParent->SetInUse(true);
    AChild->SetInUse(true);
    TQZXmlExporter* parentWriter = AParent->XMLWriter();
    // When the child is the parent, no include is written; only the parent exporter's current
    // element is checked against the expected list.
    if (AChild == AParent) {
        // With no exporter, the current id is taken as 0, which passes only the wildcard list or a
        // list containing 0.
        const quint32 current = parentWriter ? parentWriter->CurrentTagID() : 0;
        if (!acceptsElement(AExpected, current)) {
            throw EQZXMLSourceException(
                QStringLiteral("unexpected type of node <%1>! Expected: <%2>")
                    .arg(QString::fromLatin1(XmlElementName(current)), expectedNames(AExpected)));
        }
        return;
    }
    // A child that already has an exporter is not given a second include. Its start-include flag
    // is cleared instead.
    if (TQZXmlExporter* childWriter = AChild->XMLWriter()) {
        childWriter->SetStartInclude(false);
        return;
    }
    QZAssert(parentWriter != nullptr, QStringLiteral("QZXMLSource"),
             QStringLiteral("QZProcessXMLSource: the parent source has no exporter."));
    // The new exporter uses the parent's encoding, and the parent gets an include element whose
    // href is the child's name.
    AChild->SetXMLWriter(std::make_unique<TQZXmlExporter>(parentWriter->Encoding()));
    parentWriter->AddHtmlTagClose(
        xe::XiInclude,
        {MakeAttribute(xa::Parse, QStringLiteral("xml")), MakeAttribute(xa::Href, AChild->Name())},
        QString());
    AChild->XMLWriter()->SetStartInclude(true);
}

void QZProcessXMLSource(TQZXMLSource* AParent, TQZXMLSource* AChild, quint32 AExpected)
{
    // A single expected id of 0 takes the wildcard path of acceptsElement.
    QZProcessXMLSource(AParent, AChild, std::vector<quint32>{AExpected});
}
