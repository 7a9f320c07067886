/*
 * Declares a table-of-contents tree in which each node owns its children through unique_ptr in
 * FItems and keeps FOwnedBy as a raw pointer back to the node whose list holds it. Callers get raw
 * pointers from lookups and navigation, while ownership moves only through the unique_ptr
 * arguments and results of Add, Insert, SetItem, Extract and the Create* copies. Merge support
 * lives in the same node: FIDSet snapshots the child IDs, the Temp* fields carry conflict and
 * modification state, and FReuseables lists nodes that a rebuild can take back by ID instead of
 * copying. TQZTopicRefStack is a separate non-owning stack of node pointers.
 */
#pragma once

#include "core/QZCaption.h"
#include "core/QZSystemEnums.h"
#include "core/delphi/MemoryStream.h"
#include "project/model/QZTopicRefReuseList.h"
#include "project/model/QZTopicRefTypes.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class IQZProjectHost;
class TQZDataAbstractionLayer;
class TQZXMLSource;
class TQZXmlExporter;
class TQZTopicRef;

using TQZTopicRefArray = std::vector<TQZTopicRef*>;
using TQZTopicRefList = std::vector<std::unique_ptr<TQZTopicRef>>;
// A sort comparison of two nodes: negative, 0 or positive.
using TQZTopicRefSortProc = std::function<int(const TQZTopicRef& A, const TQZTopicRef& B)>;

// A table-of-contents node: a root (internal kind qzikTableOfContents), a
// chapter or topic entry, or a navigation reference into a merged child
// project. A node owns its children.
class TQZTopicRef
{
public:
    explicit TQZTopicRef(const QByteArray& AName);
    TQZTopicRef(const QByteArray& AName, TQZTopicInternalKind AInternalKind);
    // The Create* copy functions build nodes through this form, passing the decimal text of the ID
    // as the name, so ID 42 gives the name "42".
    TQZTopicRef(const QByteArray& AName, qint64 AID, TQZTopicType ATopicType);
    // Virtual so that a unique_ptr<TQZTopicRef> in a parent's list destroys a derived node
    // completely; DoChanged, PropertyChanged and Notify are the overridable hooks.
    virtual ~TQZTopicRef();
    // Copying is disabled because a node solely owns its children and other code keeps raw
    // pointers to it; CreateCopy, CreateDummyCopy and CreateTopicDuplicate make new nodes instead.
    TQZTopicRef(const TQZTopicRef&) = delete;
    TQZTopicRef& operator=(const TQZTopicRef&) = delete;

    // Child list.
    int Count() const { return int(FItems.size()); }
    // Index must lie in 0..Count()-1, since the vector is indexed without a check; this node keeps
    // ownership of the returned child.
    TQZTopicRef* GetItem(int Index) const { return FItems[size_t(Index)].get(); }
    // Frees the child it replaces.
    void SetItem(int Index, std::unique_ptr<TQZTopicRef> Value);
    // Takes ownership of ANode and hands back the raw pointer, which stays usable while the node
    // remains in this list; the Create* functions rebuild subtrees by calling Add for each copied
    // child.
    TQZTopicRef* Add(std::unique_ptr<TQZTopicRef> ANode);
    TQZTopicRef* Insert(int AIndex, std::unique_ptr<TQZTopicRef> ANode);
    // Detaches the child without freeing it; empty when it is no child.
    std::unique_ptr<TQZTopicRef> Extract(TQZTopicRef* AChild);
    void Move(int ACurIndex, int ANewIndex);
    void Delete(int Index);
    void DeleteSelf();
    void Clear();

    // Find-or-add of a child by name.
    TQZTopicRef* NewTopicRef(const QByteArray& AName, TQZXMLSource* ThisXMLSource);
    TQZTopicRef* NewTopicRef(const QByteArray& AName, qint64 AID, TQZTopicType ATopicType,
                             TQZXMLSource* ThisXMLSource);
    // Appends a node that is no child of this one yet, as NewTopicRef appends one it made.
    TQZTopicRef* AddNewTopicRef(std::unique_ptr<TQZTopicRef> ANode, TQZXMLSource* ThisXMLSource);
    TQZTopicRef* InsertTopicRef(const QByteArray& AName, int AIndex, TQZXMLSource* ThisXMLSource);
    // RebuildFrom uses the owning overload with AIndex equal to Count() to append, with a null
    // BindToXMLSource, and continues into the returned pointer.
    TQZTopicRef* BindChildTopicRef(TQZTopicRef* ATopicRef, int AIndex, TQZXMLSource* BindToXMLSource);
    TQZTopicRef* BindChildTopicRef(std::unique_ptr<TQZTopicRef> ATopicRef, int AIndex,
                                   TQZXMLSource* BindToXMLSource);

    void Sort(TQZSortOrder SortOrder);
    void SortEx(const TQZTopicRefSortProc& SortProc, TQZSortOrder SortOrder);

    // Lookups; names and hrefs ignore letter case.
    int FindItemIndex(const QByteArray& AName) const;
    TQZTopicRef* FindItem(const QByteArray& AName) const;
    TQZTopicRef* FindItemRecursive(const QByteArray& AID);
    TQZTopicRef* FindID(qint64 AID);
    TQZTopicRef* FindItemByHRef(const QString& AHRef) const;
    TQZTopicRef* FindItemByHRefRecursive(const QString& AHRef, TQZTopicDataTypes AFilter);
    void GetItemArrayByHRefRecursive(const QString& AHRef, TQZTopicRefArray& AResult);
    TQZTopicRef* FindNamespaceRecursive(const QString& ANamespaceName);
    // Returns a fresh vector of non-owning pointers; the nodes still belong to the tree.
    TQZTopicRefArray GetItemArrayRecursive();
    void GetAllItemsRecursive(TQZTopicRefArray& AResult, bool AddMySelf);
    void VItemsToList(TQZTopicRefArray& AList);
    TQZTopicRef* VFindItemRecursive(const QString& AValue, bool ByHRef);
    TQZTopicRef* GetVItem(int Index);
    int GetTotalCountWithMerges();
    int GetTotalCount() const;
    TQZTopicDataType GetDataType() const;

    // Navigation.
    TQZTopicRef* GetMainRef();
    bool IsInMainTOC();
    // AddToReusables never lists a node for which this is true, so roots are not offered for
    // reuse; AutoMergeWith clears the reuse list only on such a root that has no parent.
    bool IsTOCEntry() const { return FInternalKind == qzikTableOfContents; }
    int Index() const;
    int GetReferenceLevel() const;
    int GetAbsoluteIndex() const;
    // Null when the node has no children; GetFirstChildReference returns the same pointer.
    TQZTopicRef* GetFirstReference() const { return FItems.empty() ? nullptr : FItems.front().get(); }
    TQZTopicRef* GetFirstChildReference() const { return GetFirstReference(); }
    TQZTopicRef* GetNextSiblingReference() const;
    TQZTopicRef* GetPreviousSiblingReference() const;
    TQZTopicRef* GetLastChildReference();
    TQZTopicRef* GetNextReference();
    TQZTopicRef* GetPreviousReference();
    // Continues into the next table of contents of the project at the end of this one.
    TQZTopicRef* GetNextReferenceAllTOCs();
    int GetTotalNextCount();
    TQZTopicRef* GetLinkedTopicRef();
    TQZTopicRef* GetLinkedTopicRefEx();
    // Only forgets the pointer; the linked node itself is not touched.
    void ClearLinkedTopicRef() { FLinkedTopicRef = nullptr; }
    QString DisplayName();
    QString GetDebugInfo() const;

    // Copies.
    void AssignData(const TQZTopicRef& ASource, bool AssignSource);
    void AssignPersistentData(const TQZTopicRef& ASource);
    void CompareAndCopyFrom(const TQZTopicRef& ASourceRef);
    // IdenticalID false draws a new ID from NewUniqueInt64 for every node copied; the copy also
    // inherits FTempChanges.
    std::unique_ptr<TQZTopicRef> CreateCopy(bool WithChildren, bool IdenticalID) const;
    std::unique_ptr<TQZTopicRef> CreateDummyCopy(bool WithChildren) const;
    // A copy for another project that also copies the topic file of every entry.
    std::unique_ptr<TQZTopicRef> CreateTopicDuplicate(bool WithChildren, bool IdenticalID,
                                                      IQZProjectHost* ADestProject,
                                                      TQZXMLSource* ADestSource);
    void FlattenItems();

    // Project files: entries for the topics of a project that no node of this subtree references.
    void FillWithProjectFiles(IQZProjectHost& ASourceProject);
    // Only topics whose build passes the filter; each entry takes its topic's build.
    void FillWithProjectFilesFiltered(IQZProjectHost& ASourceProject, const QString& ABuildFilter);
    // From the topic info cache; 0 without href.
    double GetLastModifyDate() const;

    // Binding and state.
    void SetXMLSourceRecursive(TQZXMLSource* AXMLSource);
    void BindParamsRecursive(TQZDataAbstractionLayer* ADAL, IQZProjectHost* AProject, TQZXMLSource* ASource);
    void PreserveSourceNames();
    void SourceModified();
    bool CanModifyTOC();
    bool CanModifyTopic();
    virtual void DoChanged() {}
    virtual void PropertyChanged() {}

    // Change tracking.
    void ChangedByUser(TQZTopicChangeType AType) { FTempChanges.Include(AType); }
    void ClearUserChanges(bool Recursive);
    QByteArray GetCurrentIDSet() const;
    // Records the children's IDs as comma-separated decimal text, so children with IDs 12 and 7
    // give "12,7".
    void FillIDSet() { FIDSet = GetCurrentIDSet(); }
    void ClearIDSets();
    // Compares each child's current ID list with that child's stored FIDSet, so it reports changes
    // one level below the children, not in this node's own child list; an empty child list gives
    // false.
    bool AnyChildChanged() const;

    // Merge.
    void AddToReusables(TQZTopicRef* ARef, bool DoFlattenItems);
    // With ARemoveIt the found node is detached from its parent, and it and its descendants leave
    // the reuse list, so the caller becomes responsible for the node.
    TQZTopicRef* FindReusable(qint64 AID, bool ARemoveIt);
    void ClearReusables();
    // A copy of the list, so later changes to the reuse list leave it unchanged.
    TQZTopicRefArray ReusableNodes() const { return FReuseables.Nodes(); }
    void AutoMergeWith(TQZTopicRef* ASourceRef);
    void AutoMergeStructureFrom(TQZTopicRef* ASourceRef);

    // XML.
    void FillXmlNode(TQZXMLSource* ACurSource, bool ACopyTopicContent);
    void FillXmlNodeToWriter(TQZXmlExporter& AWriter, bool ACopyTopicContent);
    void PropertiesToXmlNode(TQZXmlExporter& AWriter, bool ACopyTopicContent);

    // Properties.
    TQZTopicInternalKind InternalKind() const { return FInternalKind; }
    // Writes the field directly; CompareAndCopyFrom sets FInternalKind the same way while routing
    // the other fields through setters.
    void SetInternalKind(TQZTopicInternalKind Value) { FInternalKind = Value; }
    IQZProjectHost* Project() const { return FProject; }
    void SetProject(IQZProjectHost* Value) { FProject = Value; }
    const QByteArray& Name() const { return FName; }
    void SetName(const QByteArray& Value);
    qint64 ID() const { return FID; }
    void SetID(qint64 Value);
    TQZTopicClass TopicClass() const { return FTopicClass; }
    void SetTopicClass(TQZTopicClass Value);
    TQZTopicType TopicType() const { return FTopicType; }
    void SetTopicType(TQZTopicType Value);
    double Modified() const { return FModified; }
    void SetModified(double Value);
    double Created() const { return FCreated; }
    void SetCreated(double Value);
    int Icon() const { return FIcon; }
    void SetIcon(int Value);
    const QString& Build() const { return FBuild; }
    void SetBuild(const QString& Value);
    const QString& HRef() const { return FHRef; }
    void SetHRef(const QString& Value);
    TQZCaption& Caption() { return FCaption; }
    const TQZCaption& Caption() const { return FCaption; }
    void SetCaption(const QString& AText, bool ATranslate);
    TQZProjectMergeType Merge() const { return FMerge; }
    void SetMerge(TQZProjectMergeType Value);
    const QString& DefaultTopic() const { return FDefaultTopic; }
    void SetDefaultTopic(const QString& Value);
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& Value);
    const QString& Anchor() const { return FAnchor; }
    void SetAnchor(const QString& Value);
    const QString& Target() const { return FTarget; }
    void SetTarget(const QString& Value);
    const QString& Domain() const { return FDomain; }
    void SetDomain(const QString& Value);
    const QByteArray& IDSet() const { return FIDSet; }
    void SetIDSet(const QByteArray& Value) { FIDSet = Value; }
    TQZXMLSource* XMLSource() const { return FXMLSource; }
    void SetXMLSource(TQZXMLSource* Value);
    TQZTopicRef* OwnedBy() const { return FOwnedBy; }
    TQZDataAbstractionLayer* DAL() const { return FDAL; }
    void SetDAL(TQZDataAbstractionLayer* Value) { FDAL = Value; }
    void* ExtData() const { return FExtData; }
    void SetExtData(void* Value) { FExtData = Value; }
    int TempStatus() const { return FTempStatus; }
    void SetTempStatus(int Value) { FTempStatus = Value; }
    const QString& TempSort() const { return FTempSort; }
    void SetTempSort(const QString& Value) { FTempSort = Value; }
    const QByteArray& TempTopicBuffer() const { return FTempTopicBuffer; }
    void SetTempTopicBuffer(const QByteArray& Value) { FTempTopicBuffer = Value; }
    delphi::TMemoryStream* TempTopicStream() const { return FTempTopicStream.get(); }
    // Takes ownership of the stream, which the node then holds in FTempTopicStream.
    void SetTempTopicStream(std::unique_ptr<delphi::TMemoryStream> Value);
    TQZTopicModificationMode TempModificationMode() const { return FTempModificationMode; }
    void SetTempModificationMode(TQZTopicModificationMode Value) { FTempModificationMode = Value; }
    TQZTopicChangeTypes TempChanges() const { return FTempChanges; }
    bool TempConflict() const { return FTempConflict; }
    void SetTempConflict(bool Value) { FTempConflict = Value; }
    TQZResolveKind TempResolveKind() const { return FTempResolveKind; }
    void SetTempResolveKind(TQZResolveKind Value) { FTempResolveKind = Value; }
    const QString& TempConflictText() const { return FTempConflictText; }
    void SetTempConflictText(const QString& Value) { FTempConflictText = Value; }
    const QString& TempXMLSourceName() const { return FTempXMLSourceName; }
    bool Dummy() const { return FDummy; }
    bool TempAddedChild() const { return FTempAddedChild; }
    const TQZInt64Array& AddedIDs() const { return FAddedIDs; }
    const TQZInt64Array& RemovedIDs() const { return FRemovedIDs; }

protected:
    // Called when a child enters or leaves the list.
    virtual void Notify(TQZTopicRef* AChild, bool AAdded);

private:
    // TQZTocMerge, which AutoMergeWith runs, works on the private fields and helpers of the nodes
    // it merges directly.
    friend class TQZTocMerge;

    void InitDefaults();
    void MarkChildAdded();
    TQZXMLSource* ChooseNewChildSource(TQZXMLSource* ThisXMLSource) const;
    TQZXMLSource* SourceForBinding(TQZTopicRef* ANode, TQZXMLSource* BindToXMLSource) const;
    void WriteEntry(TQZXMLSource* ACurSource, bool ACopyTopicContent);
    void WriteRoot(TQZXMLSource* ACurSource, bool ACopyTopicContent);
    void WriteTopicContent(TQZXmlExporter& AWriter);
    void DuplicateTopicFile(IQZProjectHost* ADestProject, QString& ANewTopicID, int& ANumber) const;
    void RemoveFromReusables(TQZTopicRef* ANode);
    void RebuildFrom(TQZTopicRef& ASource, TQZTopicRef& AReuseOwner);
    // const because FNameIndexValid is mutable, so const lookups can mark the index stale or
    // rebuild it.
    void InvalidateNameIndex() const { FNameIndexValid = false; }

    // Set of change types a user made; CreateCopy copies it, AssignData does not.
    TQZTopicChangeTypes FTempChanges;
    TQZTopicInternalKind FInternalKind = qzikChild;
    // AssignData copies the source name only while this one is empty.
    QByteArray FName;
    double FModified = 0;
    QString FBuild;
    // Zero counts as unset: AssignData takes the source ID only when this is 0.
    qint64 FID = 0;
    TQZCaption FCaption;
    QString FHRef;
    int FIcon = 0;
    TQZTopicType FTopicType = qztcTopic;
    TQZXMLSource* FXMLSource = nullptr;
    QString FDomain;
    QString FAnchor;
    QString FTarget;
    TQZTopicClass FTopicClass = qztcTopicRef;
    double FCreated = 0;
    // Null for a root or a detached node; ClearReusables frees only listed nodes whose FOwnedBy is
    // null.
    TQZTopicRef* FOwnedBy = nullptr;
    TQZTopicRef* FLinkedTopicRef = nullptr;
    IQZProjectHost* FProject = nullptr;
    TQZProjectMergeType FMerge = qzmtCompile;
    // AssignData fills this only while it is null; CreateTopicDuplicate sets it from the
    // destination project.
    TQZDataAbstractionLayer* FDAL = nullptr;
    void* FExtData = nullptr;
    int FTempStatus = 0;
    QString FTempSort;
    QByteArray FTempTopicBuffer;
    std::unique_ptr<delphi::TMemoryStream> FTempTopicStream;
    // Child-ID snapshot in the GetCurrentIDSet format, written by FillIDSet or SetIDSet and copied
    // by AssignData.
    QByteArray FIDSet;
    // Set by CreateDummyCopy; AssignData does not copy it.
    bool FDummy = false;
    TQZTopicModificationMode FTempModificationMode = qzmmUnmodified;
    TQZInt64Array FAddedIDs;
    TQZInt64Array FRemovedIDs;
    bool FTempAddedChild = false;
    bool FTempConflict = false;
    QString FTempConflictText;
    TQZResolveKind FTempResolveKind = qzrkTOC;
    QString FTempXMLSourceName;
    QString FTitle;
    QString FDefaultTopic;
    // Nodes a structure rebuild may take back by ID; ClearReusables deletes those left without a
    // parent.
    TQZTopicRefReuseList FReuseables;

    // Children in display order; each unique_ptr is the only owner of its child.
    TQZTopicRefList FItems;
    // Case-folded child name to the first child of that name, rebuilt on demand.
    mutable QHash<QByteArray, TQZTopicRef*> FNameIndex;
    mutable bool FNameIndexValid = false;
};

// The parents of the entries a reader is inside of.
class TQZTopicRefStack
{
public:
    // Returns its argument so a caller can push and use the node in one expression.
    TQZTopicRef* Push(TQZTopicRef* ANode)
    {
        FItems.push_back(ANode);
        return ANode;
    }
    TQZTopicRef* Pop();
    // Null when the stack is empty.
    TQZTopicRef* Peek() const { return FItems.empty() ? nullptr : FItems.back(); }
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    // Non-owning; Clear only drops the pointers and frees no node.
    TQZTopicRefArray FItems;
};
