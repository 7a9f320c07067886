#pragma once

#include "core/delphi/StringList.h"
#include "session/CompareTree.h"
#include "session/EditorCommand.h"
#include "session/RereadConflicts.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TCompareTreeModel;
class TQZDataAbstractionLayer;
class TQZProjectDescriptor;
class TQZStyleClassCollection;
class TQZTopicRef;
class TQZXmlDAL;

// How the text of a side stands out against its partner side: newer than the partner's
// (red), newer where the partner has no time, or present only here (blue).
enum TSideMark
{
    smNone,
    smNewer,
    smOnlyHere
};

// The caption of a name-value row of the compare tree: "name = value".
QString Assignment(const QString& AName, const QString& AValue);

// The headless part of a session window: the project store of each side, the compare tree
// built from them, the comparison, the translation flags and the opening, saving, closing
// and re-reading of the sides. The last side is the translation, the one before it the
// master, side 0 of three an older master. Everything runs on the main thread.
class TSessionModel
{
public:
    static constexpr int kSides = TTreeData::kSides;

    TSessionModel();
    // The stores close their projects as they go.
    ~TSessionModel();
    TSessionModel(const TSessionModel&) = delete;
    TSessionModel& operator=(const TSessionModel&) = delete;

    // Sides.
    int ColumnCount() const { return FColumnCount; }
    // Three sides compare by content, two by time stamp.
    void SetColumnCount(int Value);
    int LeftSide() const { return FColumnCount - 2; }
    int RightSide() const { return FColumnCount - 1; }
    // The store of a side, null when it is closed.
    TQZDataAbstractionLayer* GetDAL(int AIndex) const;
    // A store that is open and may be changed.
    bool CanModify(int ASide) const;
    // Exchanges the stores of two sides and every node's slots of them; the comparison is
    // made again, since it looks at sides 0 and 1 only.
    void SwapSides(int AFromSide, int AToSide);

    // While set, bulk changes run: views draw nothing, read no data info and load no editor.
    bool IsUpdating() const { return FIsUpdating; }
    void SetIsUpdating(bool Value) { FIsUpdating = Value; }

    // The tree, and the item model through which views show it.
    TCompareTree& Tree() { return FTree; }
    const TCompareTree& Tree() const { return FTree; }
    TCompareTreeModel& TreeModel() const { return *FTreeModel; }
    TCompareNode* rootTOC = nullptr;
    TCompareNode* rootTopics = nullptr;
    TCompareNode* rootBaggage = nullptr;
    TCompareNode* rootConfig = nullptr;

    // Clears the side's slots of those sections, then fills them from the store; a null
    // store only clears. A set with ntAll alone stands for every section.
    void LoadTree(TQZDataAbstractionLayer* ADAL, int ASide, TNodeTypes ASections);
    // Empties the side's slots of those kinds (or of ANode alone) and deletes nodes that end
    // up empty on every side; side -1 without a node clears the whole tree.
    void ClearTree(int ASide, TNodeTypes ASections, TCompareNode* ANode);
    // Time and size of the slot from the file its Datastring names; 0 and 0 without one.
    void UpdateFileRecord(TCompareNode* ANode, int ASide);
    // The first node below ARoot, in tree order up to the next section root, whose ID equals
    // AID (letter case ignored) and that is present on ASide (any side with -1).
    TCompareNode* GetNodeID(const TCompareNode* ARoot, const QString& AID, int ASide) const;
    // The section root of the node's kind; null for no node.
    TCompareNode* GetRootNode(const TCompareNode* ANode) const;

    // Navigation.
    // The first TOC item, from the first table of contents on, that is present on ASide and
    // whose ID or topic link equals ATopicID (letter case ignored); null when none.
    TCompareNode* FindTOCItem(const QString& ATopicID, int ASide) const;
    // The topic file whose name is ATopicID (letter case ignored): first among those present
    // on ACurrentSide, then by the file name of each side in turn.
    TCompareNode* FindTopicFile(const QString& ATopicID, int ACurrentSide) const;
    // The entry a go-to command names; null for none and for a status text.
    TCompareNode* CommandTarget(const TEditorCommand& ACommand, int ACurrentSide) const;
    // A section root's ID, ":" and the focused node's ID; empty without a focused node.
    QString LastIndex(const TCompareNode* AFocused) const;
    // The caption of a TOC item on a side, also of one deleted during the running command.
    QString GetTOCCaption(const QString& AID, int ASide) const;
    // The nodes for which AIsSelected holds, in tree order. With IncludeChildren every
    // selected node that is present on TestSideNotEmpty (any side with -1) takes its
    // descendants along; those nodes go to AExpand, when given, to be expanded.
    std::vector<TCompareNode*> GetSelectedNodes(const std::function<bool(const TCompareNode&)>& AIsSelected,
                                                bool IncludeChildren, int TestSideNotEmpty,
                                                std::vector<TCompareNode*>* AExpand) const;
    // Captions of TOC items deleted during one command, named by side, "-" and item ID.
    delphi::TStringList TempDeletedTOCCaptions;

    // Editing.
    // Writes the edited values of a non-topic entry into the side's project and updates
    // the node: the text, and for a style class the print style second.
    void DoSaveGenericSide(TCompareNode* ANode, int ASide, const QStringList& AValues);
    // Rebuilds the side's search path from ANode and its sibling path entries.
    void SaveSearchPathEntries(TCompareNode* ANode, int ASide);

    // Comparison and order.
    TCompareFunc CompareFunc() const { return FCompareFunc; }
    // A new method recompares the whole tree; true when it changed.
    bool CompareBy(TCompareFunc AMethod);
    // IsEqual of ANode, or of every node when null; only sides 0 and 1 are compared.
    void DoCompareTree(TCompareNode* ANode);
    // Header sorting: the sort column (-1 for none) and direction, and whether the columns
    // sort at all (else sections sort by ID).
    int SortColumn = -1;
    bool SortDescending = false;
    bool ColumnsSortable = false;
    // Negative, 0 or positive for two siblings by the sort rules.
    int CompareNodes(const TCompareNode& A, const TCompareNode& B) const;
    void SortTree();
    // The partner of sides 0 and 2 is side 1, that of side 1 side 0.
    static int PartnerSide(int ASide) { return ASide == 1 ? 0 : 1; }
    // Nothing unless the side and its partner both have a store.
    TSideMark SideMark(const TTreeData& AData, int ASide) const;

    // The hint of a cell, lines joined by CR LF; empty while updating.
    QString GetHint(const TCompareNode& ANode, int AColumn) const;

    // Translation flags.
    void LoadTranslateFlags(int ASide);
    void SaveTranslateFlags(int ASide);
    // Sets "Translation required" (ATypeTranslate) or "Complete" to AValue on ANode alone or
    // on every node of those kinds; the other flag of the side is cleared with it. True when
    // a node changed (the side's store is then marked modified).
    bool SetTranslateFlag(bool ATypeTranslate, bool AValue, int ASide, TNodeTypes ASections,
                          TCompareNode* ANode, bool AIgnoreDataInfo);
    // The stored key of a node: its kind's key, ":" and its ID.
    static QString FlagKey(const TTreeData& AData);

    // Sides: opening, saving, closing, re-reading.
    // A project that cannot be opened is reported ("Cannot load " and the file) and leaves
    // the side without store; true when a store was opened.
    bool OpenProject(int ASide, const QString& AFilename, bool AReadOnly);
    // The store keeps the folder listings of its open only while a caller that asks for them
    // reads on (and then drops them); otherwise later listings read the disk again.
    enum class TListings
    {
        Drop,
        Keep
    };
    std::unique_ptr<TQZXmlDAL> InternalOpenProject(const QString& AFilename, bool AReadOnly,
                                                   TListings AListings = TListings::Drop);
    // Writes the flags of a dirty side, then saves it; a closed side counts as saved.
    bool InternalSave(int ASide);
    // Closes the side's project and empties its slots; the store stays owned by the session
    // until it ends, so nothing that still points at it dangles.
    bool InternalClose(int ASide);
    // Saves the side; a failure is told to the user ("Cannot save project ...") and gives false.
    bool SaveOrReport(int ASide);
    bool Modified() const;
    // After a save of the side: no entry marked modified, the table-of-contents files with
    // their new size and time, and the tree shows it.
    void ShowSaved(int ASide);
    // Asks before unsaved changes are lost: Yes stores what the editors still hold
    // (AStorePendingEdits, false when that failed) and saves the master and the translation, No
    // closes every side without saving, Cancel keeps the session open (false).
    bool CanClose(const std::function<bool()>& AStorePendingEdits = {});
    // Re-reads the side's project from disk and rebuilds its slots; flags stay.
    void UpdateSide(int ASide);
    bool RereadChangedProject(TQZDataAbstractionLayer& AStore);

    // Who asks questions and reports messages (the window), a beep, the conflict step of a
    // re-read (ConflictStep unless a caller puts another in), and what the window does after
    // the sides changed (with AStoresChanged the editors are bound again).
    void* Owner = nullptr;
    std::function<void()> OnBeep;
    TRereadConflictStep ConflictStep;
    IRereadConflicts* RereadConflicts;
    std::function<void(bool AStoresChanged)> OnSidesChanged;
    // Brackets every structural change of the tree, outermost only: the item model resets.
    void BeginTreeUpdate();
    void EndTreeUpdate();

private:
    // The rescue copy to open the project with: asks when one was left for it; No deletes it.
    QString OfferRescueCopy(const QString& AFilename) const;
    void LoadSections(TQZDataAbstractionLayer& ADAL, int ASide, TNodeTypes ASections);
    void LoadTOC(TQZDataAbstractionLayer& ADAL, int ASide);
    void LoadTocItems(TCompareNode* AParent, const TQZTopicRef& ATopicRef, int ASide);
    void LoadFiles(TQZDataAbstractionLayer& ADAL, int ASide, bool ATopics, bool ARefresh);
    void LoadConfig(TQZDataAbstractionLayer& ADAL, int ASide, TNodeTypes ASections);
    void LoadVariables(TQZProjectDescriptor& AProject, TCompareNode* AGroup, int ASide);
    void LoadStrings(TQZProjectDescriptor& AProject, TCompareNode* AGroup, int ASide);
    void LoadSearchPath(TQZProjectDescriptor& AProject, TCompareNode* AGroup, int ASide);
    void LoadBuilds(TQZProjectDescriptor& AProject, TCompareNode* AGroup, int ASide);
    void LoadStatus(TQZProjectDescriptor& AProject, TCompareNode* AGroup, int ASide);
    void LoadStyles(TQZStyleClassCollection& AStyles, TCompareNode* AGroup, int ASide);
    void LoadHelpContexts(TQZProjectDescriptor& AProject, TCompareNode* AGroup, int ASide);
    void CopyTopicStatesToTOC(int ASide);
    bool ProjectOpenElsewhere(int ASide) const;
    void CloseStore(int ASide);
    bool IsEqual(const TTreeData& AData) const;

    int FColumnCount = 0;
    TCompareFunc FCompareFunc = cfTimestamp;
    bool FIsUpdating = false;
    int FTreeUpdateCount = 0;
    std::array<std::unique_ptr<TQZDataAbstractionLayer>, kSides> FDAL;
    std::vector<std::unique_ptr<TQZDataAbstractionLayer>> FClosedStores;
    TCompareTree FTree;
    // Goes before the tree it shows.
    std::unique_ptr<TCompareTreeModel> FTreeModel;
};
