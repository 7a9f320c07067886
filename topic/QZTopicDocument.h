#pragma once

#include "core/QZStringList.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVFDocument.h"
#include "topic/QZConsistentAttributes.h"
#include "topic/QZObjectTypes.h"
#include "topic/QZRVDataItemList.h"
#include "topic/QZRVSelectionBounds.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace delphi {
class TStream;
class TStrings;
} // namespace delphi
namespace rv {
class TFontInfo;
class TParaInfo;
class TRVEditor;
class TRVStyle;
class TRVTableItemInfo;
} // namespace rv
class TQZLink;
class TQZRVRTFReaderPropertiesEx;

// A request about one link item of a document: whether its target exists, or to load its
// pictures. Handled starts as the caller's answer.
using TQZLinkRequest = std::function<void(QObject* Sender, rv::TCustomRVItemInfo* Item, bool& Handled)>;
// Called for each item of a walk; clearing ContinueEnum ends the walk.
using TQZEnumItemsProc = std::function<void(rv::TCustomRVData* RVData, int ItemNo, int& UserData1,
                                            const QString& UserData2, bool& ContinueEnum)>;

// The headless side of the topic rich-text control: a topic document with its styles and
// editing side, and what the topic code asks of it (links, identifiers, item lists,
// selections that see into table cells, plain text, bulk changes). It owns its document,
// or borrows the one a control shows; either way it is the root document's editor
// object, through which object items reach it.
class TQZTopicDocument : public QObject
{
    Q_OBJECT

public:
    // A document of its own.
    explicit TQZTopicDocument(QObject* parent = nullptr);
    // The document, styles and editing side of a control.
    TQZTopicDocument(rv::TCustomRVData& data, rv::TRVEditor& editor, QObject* parent);
    ~TQZTopicDocument() override;

    rv::TCustomRVData& RVData() const { return *FData; }
    rv::TRVStyle& Style() const;
    rv::TRVEditor& RVEditor() const { return *FEditor; }

    TQZEditorDisplayMode DisplayMode = dmEdit;
    TQZRVStyleMode StyleMode = smScreen;
    // The document serves an export.
    bool IsExporting = false;
    // Copied to the scratch documents made from this one.
    QString DefaultStyleName;
    // What streams of this document save and load.
    rv::TRVFOptions RVFOptions;
    QString WordDelimiters;
    TQZLinkRequest OnVerifyLink;
    TQZLinkRequest OnLinkPictureRequest;
    // Switches redrawing of a control off (true) and on again around bulk changes.
    std::function<void(bool Locked)> OnRedrawLock;
    // The resolution a control lays the document out at; without it the document's own.
    std::function<int()> OnDocumentPixelsPerInch;

    // The resolution the document is laid out at; 0 when it gives none.
    int DocumentPixelsPerInch() const;

    // Lets inserted text hyperlinks be verified (ItemAction). Once.
    void Loaded();
    // An item was inserted by an edit: outside bulk changes a text hyperlink takes its
    // validity from OnVerifyLink in dmEdit, and is valid in the print modes.
    void ItemAction(rv::TCustomRVData& RVData, int ItemNo);

    // Bulk changes: nested; the last EndUpdate ends them, an extra one is ignored.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return fUpdateCount > 0; }

    // Walks a document (this one for null) depth first, each table before its cells;
    // returns the last ContinueEnum.
    bool QZEnumItems(rv::TCustomRVData* RVData, const TQZEnumItemsProc& Proc, int& UserData1,
                     const QString& UserData2);
    // Collects the link items of the whole document, cells included; Links hands them out
    // once, in order: reading the last one empties the collection.
    int LinkCount();
    rv::TCustomRVItemInfo* Links(int index);
    void ClearLinks() { fQZItems.clear(); }
    const std::vector<rv::TCustomRVItemInfo*>& QZItems() const { return fQZItems; }
    // Every item whose class name is in AClasses ("TQZLink,TRVTableItemInfo"); an empty
    // list takes every item.
    std::vector<rv::TCustomRVItemInfo*> GetFullItemList(const QString& AClasses);
    TQZRVDataItemList GetFullItemListWithRVData();
    // Replaces the entries of aRVData (and of the cells inside it) from aIndex on by
    // fresh ones.
    void UpdateItemListWithRVData(rv::TCustomRVData& aRVData, TQZRVDataItemList& aItemList, int aIndex);
    // One line per identified item (object items, and items whose tag has an ID): the
    // identifier with the item as its object; with an ID only the items that carry it
    // (letter case ignored).
    void GetIDList(rv::TCustomRVData* RVData, const QString& ID, TQZStringList& UseList);
    std::unique_ptr<TQZStringList> GetIDList(rv::TCustomRVData* RVData, const QString& ID);
    // The first item that carries the ID; null for an empty ID.
    rv::TCustomRVItemInfo* FindID(rv::TCustomRVData* RVData, const QString& ID);
    // Asks OnVerifyLink about every link item; a handler that throws marks the link invalid.
    void VerifyLinks();

    // Selections, each of the innermost editor (the cell being edited).
    // The normalised bounds of an editor, moved off empty item edges.
    void GetSelBounds(rv::TRVEditor& rve, int& StartNo, int& StartOffs, int& EndNo, int& EndOffs);
    rv::TCustomRVItemInfo* GetSelectedItem();
    // 0 when there is none.
    int GetCurrentTextStyle();
    // The innermost table at the caret and the editor of the document that holds it.
    bool GetCurrentTableEx(rv::TRVEditor*& aEditor, rv::TRVTableItemInfo*& aTable);
    TQZRVSelectionExKind GetSelectionKind();
    TQZRVSelectionBounds GetQZSelection();
    bool GetQZSelectionInTable(bool MultiCellSelection);
    void SelectWordEx();
    void SelectCurrentWordRight();
    void SelectCurrentItemUntilParaEnd(bool ParaStart, bool IncludeCurrent, bool StopAtNonText);
    // Finds the item anywhere, cells included, and selects it whole.
    bool SelectItem(const rv::TCustomRVItemInfo* aItem);
    bool SelectItem(rv::TCustomRVData& aRVData, int aItemNo, bool SelectFullItem);

    // Plain text of the document, line width 80; its first Count characters when Count > 0.
    QString AsText(int Count, bool TextOnly);
    // An object's own text, or a text hyperlink's when it is in the document.
    QString GetLinkText(rv::TCustomRVItemInfo* aLink);
    // A copy of another document, styles included.
    bool LoadFromRichView(const TQZTopicDocument& ASource);
    // A new paragraph at the end.
    void AddLine(const QString& AText, int ATextStyle, int AParaStyle);
    // Raw delete: no undo (it clears the undo stack); the layout is redone.
    void DeleteRVDataItem(rv::TCustomRVData& ARVData, int index);
    // Joins neighbouring text items of one style in the main document.
    void ConcateItems();
    // A document stream inserted as an edit, styles merged only into equal ones (names
    // and modified properties compared); false when the edit is refused.
    bool QZInsertRVFFromStreamEd(delphi::TStream& Stream);
    bool QZInsertRVFFromFileEd(const QString& FileName);
    // How RTF is read into the document: links take their tag from DefaultReadHyperlink.
    TQZRVRTFReaderPropertiesEx& RTFReadProperties();
    // An RTF document inserted at the selection as one edit, merged as a document stream
    // is; what a malformed or crafted document holds up to its fault goes in. False when
    // nothing was read or the edit is refused.
    bool InsertRTFEd(const QByteArray& RTF);

    // Adds the word count of the document (or of the selection of the innermost editor)
    // to the four totals; characters with spaces count white space too.
    void WordCount(int& NumWords, int& NumChars, int& NumCharsSpace, int& NumParas, bool SelectionOnly,
                   bool IncludeCaptions);
    // Pictures, videos and toggles ask for their pictures again and measure themselves.
    void ReloadPictures();

    // Style application. A template list holds style class names with their style
    // templates as objects (TQZStyleClassCollection::FillStyleListW); a null list
    // applies nothing.
    // Every text and paragraph style takes its template, then the lists are formatted.
    void UpdateStyles(const delphi::TStrings* StyleTemplateList, TQZRVStyleMode Mode);
    void UpdateFontStyle(rv::TFontInfo& FI, const delphi::TStrings* StyleTemplateList, TQZRVStyleMode Mode);
    void UpdateParaStyle(rv::TParaInfo& PI, const delphi::TStrings* StyleTemplateList, TQZRVStyleMode Mode);
    // Tables and pictures of the whole document, cells included; without a table list
    // tables and their cells are passed over.
    void UpdateTablesAndPictures(const delphi::TStrings* ATableStyleTemplateList,
                                 const delphi::TStrings* AImageStyleTemplateList, TQZRVStyleMode Mode);
    void UpdatePicture(TQZLink& aLink, const delphi::TStrings* StyleTemplateList, TQZRVStyleMode Mode,
                       bool FullUpdate);
    // The table's style class, its head and alternate row colours (cells with a hint keep
    // theirs; a full update also clears the other rows) and its background picture.
    void UpdateTable(rv::TRVTableItemInfo& aTable, const delphi::TStrings* StyleTemplateList,
                     TQZRVStyleMode Mode, bool FullUpdate);

    // The attributes the selection of the innermost editor shares, cells included.
    TRVConsistentAttributes GetConsistentAttributes();
    // The editor's style conversions over the selection with the record as user data;
    // lists up to the selection's end take their new fonts and indents where needed.
    bool ApplyStyleConversionEx(TRVConsistentAttributes& UserData);
    bool ApplyParaStyleConversionEx(TRVConsistentAttributes& UserData);
    bool SetFontName(const QString& AFontName);
    bool SetFontSize(int AFontSize);

    // Lists take the font and indents of their paragraphs' text: each marker's list (or
    // only list UpdateList) between the items after StartItem and EndItem (-1: the last),
    // cells included. Without a list number each list becomes a new list style.
    void UpdateLists(rv::TCustomRVData& AData, int StartItem, int EndItem, int UpdateList, bool DoReformat);
    // The caret paragraph is a list paragraph.
    bool SelectionHasList();
    // Moves the selected list paragraphs by Delta levels, adding a deeper level when the
    // deepest is reached; false when nothing moved.
    bool QZChangeListLevels(int Delta);

Q_SIGNALS:
    // An object item asks for its jump.
    void Jump(const rv::TCustomRVData* data, int itemNo);
    // The selection was set from code; a control shows it.
    void SelectionMoved();
    // Items changed behind the editing side (raw changes, a new document); a control
    // lays the document out again.
    void DocumentRebuilt();

private:
    void InitDocument();
    rv::TRVEditor& Top() const;

    std::unique_ptr<rv::TRVStyle> FOwnStyle;
    std::unique_ptr<rv::TCustomRVData> FOwnData;
    std::unique_ptr<rv::TRVEditor> FOwnEditor;
    rv::TCustomRVData* FData;
    rv::TRVEditor* FEditor;
    int fUpdateCount = 0;
    bool FRedrawLocked = false;
    bool FLoaded = false;
    std::vector<rv::TCustomRVItemInfo*> fQZItems;
    std::unique_ptr<TQZRVRTFReaderPropertiesEx> FRTFReadProperties;
};
