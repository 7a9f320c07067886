/*
 * Declares the source tree for project XML files, its one-flag state set, a stack of sources and
 * the helper that prepares a source before model writing. A source owns its children through
 * unique pointers and holds a pointer, not ownership, to the environment that owns the root. The
 * stack only borrows pointers while includes are followed. Most tree-wide setters and queries
 * recurse through the children.
 */
#pragma once

#include "core/QZSystemEnums.h"
#include "project/xml/QZFileAccess.h"
#include "project/xml/QZFileList.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace delphi {
class TStrings;
class TStream;
} // namespace delphi

class TQZXmlExporter;
class TQZXMLSourceEnvironment;

enum TQZXMLSourceState
{
    // Set while the project is reread; SetModified ignores every call during it.
    qzxsRereadProject
};
using TQZXMLSourceStates = TQZSet<TQZXMLSourceState, 1>;

// One XML file of a project (the project file or a file it includes) and the
// part of the model written into it. Sources form a tree that mirrors the includes.
class TQZXMLSource
{
public:
    // The name identifies the source among its siblings and becomes the href of its include
    // element. The file name and path locate its file item.
    TQZXMLSource(const QString& AName, const QString& AFileName, const QString& AFilePath);
    ~TQZXMLSource();
    TQZXMLSource(const TQZXMLSource&) = delete;
    TQZXMLSource& operator=(const TQZXMLSource&) = delete;

    const QString& Name() const { return FName; }
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    const QString& FilePath() const { return FFilePath; }
    void SetFilePath(const QString& Value) { FFilePath = Value; }
    TQZFileList& Files() { return FFiles; }
    // The index is passed to the file list unchecked.
    TQZFileItem* Files(int Index) const { return FFiles.Items(Index); }
    int FileCount() const { return FFiles.Count(); }
    TQZXMLSourceEnvironment* Environment() const { return FEnvironment; }
    void SetEnvironment(TQZXMLSourceEnvironment* Value);
    // Null for the root, because only BindChild sets it.
    TQZXMLSource* OwnerXMLSource() const { return FOwnerXMLSource; }
    TQZFileAccess& FileAccess() { return FFileAccess; }

    bool Modified() const { return FModified; }
    void SetModified(bool Value);
    // Sets the flag without any notification.
    void RestoreModifiedState(bool Value) { FModified = Value; }
    void ClearModifiedState();

    TQZXmlExporter* XMLWriter() const { return FXMLWriter.get(); }
    void SetXMLWriter(std::unique_ptr<TQZXmlExporter> Value);
    QByteArray XML() const;

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnlyState(bool Value);
    TQZXMLSourceStates States() const { return FStates; }
    void SetStates(TQZXMLSourceStates Value);
    // Set for both sources by QZProcessXMLSource.
    bool InUse() const { return FInUse; }
    void SetInUse(bool Value) { FInUse = Value; }

    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }

    int Count() const { return int(FItems.size()); }
    // Frees every child source.
    void ClearChildren() { FItems.clear(); }
    // The index is not range-checked.
    TQZXMLSource* Items(int Index) const { return FItems[size_t(Index)].get(); }

    TQZXMLSource* NewXMLSource(const QString& AName);
    TQZXMLSource* NewXMLSource(const QString& AName, const QString& AFileName, const QString& AFilePath);
    TQZXMLSource* NewXMLSourceAndFile(const QString& AName, const QString& AFileName,
                                      const QString& AFilePath);
    int FindItemIndex(const QString& AName) const;
    TQZXMLSource* FindItem(const QString& AName) const;
    TQZXMLSource* FindItemRecursive(const QString& AName);
    TQZXMLSource* FindFileXMLSource(const QString& AFileName);

    TQZFileItem* NewFile(const QString& AFileName) { return FFiles.NewFile(AFileName); }
    TQZFileItem* FindFile(const QString& AFileName) const { return FFiles.FindItem(AFileName); }
    bool RemoveFile(const QString& AFileName);
    bool RenameFile(const QString& AOldName, const QString& ANewName);
    bool SetFileNameCase(const QString& AFileName);

    TQZFileItem* SourceFile();
    bool CanModify();
    bool SourceAvailable();
    bool AnySourceExternalChanged();
    void AddFilesToList(delphi::TStrings& AList);
    void ClearCheckSums(bool ARecursive);
    void ClearXMLNode(bool ARecursive);

    TQZResultCode WriteXMLToFile(bool AIsMainFile, bool AResetModified);
    // Replaces whatever AStream held with a new memory stream.
    TQZResultCode WriteXMLToStream(bool AIsMainFile, std::unique_ptr<delphi::TStream>& AStream);
    TQZResultCode ProcessXMLSource(bool AIsMainSource, bool ARecursive, bool ACommit);

private:
    void BindChild(TQZXMLSource& AChild);
    void Notify(TQZNotificationType AType, bool AModified);

    // Compared case-insensitively by the find methods.
    QString FName;
    QString FFileName;
    QString FFilePath;
    TQZFileList FFiles;
    // Not owned; the environment owns the root source.
    TQZXMLSourceEnvironment* FEnvironment = nullptr;
    TQZXMLSource* FOwnerXMLSource = nullptr;
    TQZFileAccess FFileAccess;
    bool FModified = false;
    // Owned. It is created by QZProcessXMLSource and dropped by ClearModifiedState and
    // ClearXMLNode.
    std::unique_ptr<TQZXmlExporter> FXMLWriter;
    bool FReadOnly = false;
    TQZXMLSourceStates FStates;
    bool FInUse = false;
    // Never negative, because EndUpdate stops at 0.
    int FUpdateCount = 0;
    // Owns the children, so freeing a source frees its whole subtree.
    std::vector<std::unique_ptr<TQZXMLSource>> FItems;
};

// The sources of the files that include the current one, while a reader follows includes.
class TQZXMLSourceStack
{
public:
    void Push(TQZXMLSource* Value) { FItems.push_back(Value); }
    TQZXMLSource* Pop()
    {
        // An empty stack gives null rather than failing.
        if (FItems.empty())
            return nullptr;
        TQZXMLSource* top = FItems.back();
        FItems.pop_back();
        return top;
    }
    TQZXMLSource* Peek() const { return FItems.empty() ? nullptr : FItems.back(); }
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    // Borrowed pointers; the sources belong to their tree.
    std::vector<TQZXMLSource*> FItems;
};

// The steps every writer of the project XML takes before writing its part of
// the model into the source it belongs to. An expected number 0 accepts any element.
void QZProcessXMLSource(TQZXMLSource* AParent, TQZXMLSource* AChild, const std::vector<quint32>& AExpected);
void QZProcessXMLSource(TQZXMLSource* AParent, TQZXMLSource* AChild, quint32 AExpected);
