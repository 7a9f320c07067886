#pragma once

#include "controls/trees/TVirtualStringTree.h"

class TCustomVirtualEditTree;
class TVirtualEditableColumn;

// The registered name of an edit link.
using TEditLinkName = QString;

using TComboDrawItemEvent =
    std::function<void(TCustomVirtualEditTree* Sender, TVirtualEditableColumn* Column, QComboBox* Control,
                       QPainter& Canvas, int Index, const QRect& Rect, TOwnerDrawState State)>;
using TComboMeasureItemEvent =
    std::function<void(TCustomVirtualEditTree* Sender, TVirtualEditableColumn* Column, QComboBox* Control,
                       int Index, int& Height)>;

// A column that names the editor of its cells and can be kept from editing.
class TVirtualEditableColumn : public TVirtualTreeColumn, public IComboCustomDraw
{
public:
    using TVirtualTreeColumn::TVirtualTreeColumn;

    bool Editable() const { return FEditable; }
    void SetEditable(bool Value) { FEditable = Value; }
    // Empty without an edit link; a name that is not registered leaves none.
    TEditLinkName EditLinkName() const { return FLink ? FLink->Name() : TEditLinkName(); }
    void SetEditLinkName(const TEditLinkName& Value);
    TCustomEditLink* EditLink() const { return FLink.get(); }
    // Copies the link's settings into the column's own; nothing without one.
    void SetEditLink(const TCustomEditLink& Value);
    // From another editable column only Editable and EditLinkName are taken.
    void Assign(const TVirtualEditableColumn& Source);

    virtual bool GetEditable() const { return FEditable; }
    // A new editor with the column's settings, or a plain string editor.
    virtual std::shared_ptr<TCustomEditLink> GetEditLink() const;
    void ComboDrawItem(QComboBox* Control, QPainter& Canvas, int Index, const QRect& Rect,
                       TOwnerDrawState State) override;
    void ComboMeasureItem(QComboBox* Control, int Index, int& Height) override;

private:
    TCustomVirtualEditTree* Tree() const;

    bool FEditable = true;
    std::unique_ptr<TCustomEditLink> FLink;
};

// The header of an edit tree: its columns are editable columns, and it names the editor of
// a tree without columns.
class TVTEditHeader : public TVTHeader
{
public:
    using TVTHeader::TVTHeader;

    TVirtualEditableColumn* EditColumn(int Index) const
    {
        return static_cast<TVirtualEditableColumn*>(Column(Index));
    }
    TEditLinkName EditLinkName() const { return FLink ? FLink->Name() : TEditLinkName(); }
    void SetEditLinkName(const TEditLinkName& Value);
    TCustomEditLink* EditLink() const { return FLink.get(); }
    void SetEditLink(const TCustomEditLink& Value);
    virtual std::shared_ptr<TCustomEditLink> GetEditLink() const;

protected:
    std::unique_ptr<TVirtualTreeColumn> CreateColumn() override;

private:
    std::unique_ptr<TCustomEditLink> FLink;
};

// A string tree whose columns edit their cells with editors chosen by name ("" and unknown
// names: a line edit; "Combo"; "Memo"). Typing a character in a focused cell starts editing
// it with that character.
class TCustomVirtualEditTree : public TCustomVirtualStringTree
{
public:
    explicit TCustomVirtualEditTree(QWidget* AOwner = nullptr);

    TVTEditHeader& EditHeader() const { return static_cast<TVTEditHeader&>(Header()); }

    void SetOnColumnComboDrawItem(TComboDrawItemEvent Value) { FOnComboDrawItem = std::move(Value); }
    void SetOnColumnComboMeasureItem(TComboMeasureItemEvent Value) { FOnComboMeasureItem = std::move(Value); }

    virtual void DoComboDrawItem(TVirtualEditableColumn* Column, QComboBox* Control, QPainter& Canvas,
                                 int Index, const QRect& Rect, TOwnerDrawState State);
    virtual void DoComboMeasureItem(TVirtualEditableColumn* Column, QComboBox* Control, int Index,
                                    int& Height);

    // Whether a typed character with this code starts editing.
    static bool StartsEditing(char16_t Code);

protected:
    bool DoCanEdit(TVirtualNode* Node, int Column) override;
    std::shared_ptr<TCustomEditLink> DoCreateEditor(TVirtualNode* Node, int Column) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TComboDrawItemEvent FOnComboDrawItem;
    TComboMeasureItemEvent FOnComboMeasureItem;
};

// The edit tree as forms place it.
class TVirtualEditTree : public TCustomVirtualEditTree
{
public:
    using TCustomVirtualEditTree::TCustomVirtualEditTree;
};
