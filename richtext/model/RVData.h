#pragma once

#include "core/delphi/SmallBlockPool.h"
#include "richtext/model/RVItem.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace rv {

class TRVEditor;
class TRVMarkerItemInfo;
class TRVStyle;

// An object that travels with the document stream: a class name and its state.
struct TRVDocObject
{
    QString ClassName;
    QByteArray Data;

    friend bool operator==(const TRVDocObject&, const TRVDocObject&) = default;
};

// A document: an ordered list of items addressed by number from 0. Table cells
// are documents of their own whose parent is the document holding the table.
// Document-wide state (hooks, layout flag, objects, properties, resolution) is
// kept by the root and reached from every cell.
class TCustomRVData
{
public:
    explicit TCustomRVData(TCustomRVData* parent = nullptr, TRVStyle* style = nullptr);
    TCustomRVData(const TCustomRVData&) = delete;
    TCustomRVData& operator=(const TCustomRVData&) = delete;
    virtual ~TCustomRVData();

    // Cells are made and dropped with their tables by the thousand.
    static void* operator new(std::size_t size) { return delphi::smallblocks::TakeObject(size); }
    static void operator delete(void* data, std::size_t size) noexcept { delphi::smallblocks::GiveObject(data, size); }

    TCustomRVData* GetParentData() const { return FParent; }
    void SetParentData(TCustomRVData* parent) { FParent = parent; }
    TCustomRVData& GetRootData();
    const TCustomRVData& GetRootData() const;
    // The style collection of the root document.
    TRVStyle* GetRVStyle();
    const TRVStyle* GetRVStyle() const;
    void SetRVStyle(TRVStyle* style) { FStyle = style; }
    virtual bool IsCell() const { return false; }
    // The editor that shows the root document, if any.
    QObject* GetEditor() const;
    void SetEditor(QObject* editor) { RootState().Editor = editor; }
    // The headless editing side of the root document, if any.
    TRVEditor* GetRVEditor() const;
    void SetRVEditor(TRVEditor* editor) { RootState().RVEditor = editor; }

    int ItemCount() const { return int(FItems.size()); }
    TCustomRVItemInfo& GetItem(int index) { return *FItems.at(std::size_t(index)); }
    const TCustomRVItemInfo& GetItem(int index) const { return *FItems.at(std::size_t(index)); }
    // The number of the item in this document, -1 when it is not here.
    int GetItemNo(const TCustomRVItemInfo* item) const;
    int GetItemStyle(int index) const { return GetItem(index).StyleNo; }
    QString GetItemTag(int index) const { return GetItem(index).Tag; }
    void SetItemTag(int index, const QString& tag) { GetItem(index).Tag = tag; }
    int GetItemPara(int index) const { return GetItem(index).ParaNo; }
    QString GetItemText(int index) const { return GetItem(index).GetText(); }
    // Sets a text item's text without undo and tells the text-modified hook.
    void SetItemTextRaw(int index, const QString& text);

    bool IsParaStart(int index) const { return GetItem(index).IsParaStart(); }
    // The first and the last item of the paragraph that holds the item.
    int GetParaStartItem(int index) const;
    int GetParaEndItem(int index) const;

    // Raw building: no undo. Each marks the layout dirty.
    int AddItem(std::unique_ptr<TCustomRVItemInfo> item);
    void InsertItem(int index, std::unique_ptr<TCustomRVItemInfo> item);
    // Moves every item of another document to the index, in order, in one pass.
    void MoveItemsFrom(TCustomRVData& source, int index);
    // Puts items in place of count items from index in one pass and hands back the
    // items taken out; no item hooks run. Edits that keep their items use it.
    std::vector<std::unique_ptr<TCustomRVItemInfo>>
    SpliceItems(int index, int count, std::vector<std::unique_ptr<TCustomRVItemInfo>> items);
    // A new paragraph of text.
    int AddNL(const QString& text, int styleNo, int paraNo);
    // Takes an item out for an edit that keeps it (undo); the undo stack stays.
    std::unique_ptr<TCustomRVItemInfo> ExtractItem(int index);
    // Raw delete: frees the items, clears the undo stack and marks the layout dirty.
    void DeleteItems(int index, int count);
    void Clear();
    // Told by every raw change that frees items (here or in a table's cells).
    void NotifyRawDelete();
    // Joins neighbouring text items of one style and tag inside a paragraph;
    // returns how many items went. Raw: when any went, the undo stack is cleared.
    int JoinAdjacentTextItems();

    // The list markers of this document (not of its cells) in item order.
    const std::vector<TRVMarkerItemInfo*>& Markers() const;

    // Style use of this document and its cells.
    void MarkStylesInUse(TRVDeleteUnusedStylesData& data) const;
    void UpdateStyles(const TRVDeleteUnusedStylesData& data);

    // Hooks installed by the undo side and the editor on the root document.
    void SetUndoClearHook(std::function<void()> hook) { RootState().UndoClearHook = std::move(hook); }
    void SetTextModifiedHook(std::function<void(TCustomRVData&, int)> hook)
    {
        RootState().TextModifiedHook = std::move(hook);
    }
    void NotifyTextModified(int index);
    bool LayoutDirty() const;
    void SetLayoutDirty(bool dirty);

    std::vector<TRVDocObject>& DocObjects() { return GetRootData().RootState().DocObjects; }
    const std::vector<TRVDocObject>& DocObjects() const;
    QStringList& DocProperties() { return GetRootData().RootState().DocProperties; }
    const QStringList& DocProperties() const;
    // The document's own resolution, used while the custom-resolution flag is set.
    int DocumentPixelsPerInch() const;
    void SetDocumentPixelsPerInch(int ppi) { GetRootData().RootState().PixelsPerInch = ppi; }
    bool UseCustomPPI() const;
    void SetUseCustomPPI(bool value) { GetRootData().RootState().UseCustomPPI = value; }

private:
    // What only a root document uses. Cells, made by the thousand, never need it, so it is
    // made on the first write; until then every value reads as its default.
    struct TRootState
    {
        QObject* Editor = nullptr;
        TRVEditor* RVEditor = nullptr;
        std::function<void()> UndoClearHook;
        std::function<void(TCustomRVData&, int)> TextModifiedHook;
        std::vector<TRVDocObject> DocObjects;
        QStringList DocProperties;
        static constexpr int DefaultPixelsPerInch = 96;
        int PixelsPerInch = DefaultPixelsPerInch;
        bool UseCustomPPI = false;
    };

    TRootState& RootState();
    void ItemsChanged(const TCustomRVItemInfo& item);

    TCustomRVData* FParent;
    TRVStyle* FStyle;
    // Most cells hold a few items: their lists come from the small-block pool too.
    std::vector<std::unique_ptr<TCustomRVItemInfo>,
                delphi::TSmallBlockAllocator<std::unique_ptr<TCustomRVItemInfo>>>
        FItems;
    mutable std::vector<TRVMarkerItemInfo*> FMarkers;
    mutable bool FMarkersValid = false;
    bool FLayoutDirty = true;
    std::unique_ptr<TRootState> FRootState;
};

} // namespace rv
