/*
 * Gives each editable column, and the header, an edit-link prototype chosen by name, and hands
 * every edit a fresh copy of it. DoCreateEditor takes the column's copy, or the header's when the
 * column index names no column, or a plain string link when neither holds a prototype. A combo
 * link made for a column draws its items through that column, which passes the calls on to the
 * tree's combo events. Typing a character that StartsEditing accepts opens an editor on the
 * focused cell and forwards that key into it.
 */
#include "controls/trees/TVirtualEditTree.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// An empty name clears the link without asking CreateEditLink; any other name goes to
// CreateEditLink, which yields none for names it does not know.
std::unique_ptr<TCustomEditLink> NamedLink(const TEditLinkName& Name)
{
    return Name.isEmpty() ? nullptr : CreateEditLink(Name);
}

// Each edit gets its own copy, so changes made while editing never reach the prototype; with no
// prototype the edit falls back to a one-line string editor.
std::shared_ptr<TCustomEditLink> EditorFrom(const TCustomEditLink* Prototype)
{
    if (!Prototype)
        return std::make_shared<TStringEditLink>();
    return Prototype->Clone();
}

} // namespace

// The cast holds because editable columns are made only by TVTEditHeader, which the edit tree
// installs as its header.
TCustomVirtualEditTree* TVirtualEditableColumn::Tree() const
{
    return static_cast<TCustomVirtualEditTree*>(Owner()->TreeView());
}

void TVirtualEditableColumn::SetEditLinkName(const TEditLinkName& Value)
{
    // Replacing the link drops any settings copied in through SetEditLink; a combo link is then
    // wired to this column so its items are drawn by the tree's combo events.
    FLink = NamedLink(Value);
    if (auto* combo = dynamic_cast<TComboEditLink*>(FLink.get()))
        combo->CustomDraw = this;
}

void TVirtualEditableColumn::SetEditLink(const TCustomEditLink& Value)
{
    if (FLink)
        FLink->Assign(Value);
}

void TVirtualEditableColumn::Assign(const TVirtualEditableColumn& Source)
{
    // The link comes back by name only, so the source's pick list and other link settings are not
    // copied.
    FEditable = Source.FEditable;
    SetEditLinkName(Source.EditLinkName());
}

std::shared_ptr<TCustomEditLink> TVirtualEditableColumn::GetEditLink() const
{
    return EditorFrom(FLink.get());
}

void TVirtualEditableColumn::ComboDrawItem(QComboBox* Control, QPainter& Canvas, int Index, const QRect& Rect,
                                           TOwnerDrawState State)
{
    Tree()->DoComboDrawItem(this, Control, Canvas, Index, Rect, State);
}

void TVirtualEditableColumn::ComboMeasureItem(QComboBox* Control, int Index, int& Height)
{
    Tree()->DoComboMeasureItem(this, Control, Index, Height);
}

void TVTEditHeader::SetEditLinkName(const TEditLinkName& Value)
{
    FLink = NamedLink(Value);
}

void TVTEditHeader::SetEditLink(const TCustomEditLink& Value)
{
    if (FLink)
        FLink->Assign(Value);
}

std::shared_ptr<TCustomEditLink> TVTEditHeader::GetEditLink() const
{
    return EditorFrom(FLink.get());
}

std::unique_ptr<TVirtualTreeColumn> TVTEditHeader::CreateColumn()
{
    return std::make_unique<TVirtualEditableColumn>(this);
}

TCustomVirtualEditTree::TCustomVirtualEditTree(QWidget* AOwner) : TCustomVirtualStringTree(AOwner)
{
    SetHeader(std::make_unique<TVTEditHeader>(this));
}

void TCustomVirtualEditTree::DoComboDrawItem(TVirtualEditableColumn* Column, QComboBox* Control,
                                             QPainter& Canvas, int Index, const QRect& Rect,
                                             TOwnerDrawState State)
{
    if (FOnComboDrawItem)
        FOnComboDrawItem(this, Column, Control, Canvas, Index, Rect, State);
}

void TCustomVirtualEditTree::DoComboMeasureItem(TVirtualEditableColumn* Column, QComboBox* Control, int Index,
                                                int& Height)
{
    if (FOnComboMeasureItem)
        FOnComboMeasureItem(this, Column, Control, Index, Height);
}

bool TCustomVirtualEditTree::DoCanEdit(TVirtualNode* Node, int Column)
{
    if (!TCustomVirtualStringTree::DoCanEdit(Node, Column))
        return false;
    const TVirtualEditableColumn* column = EditHeader().EditColumn(Column);
    // Column -1, a tree without header columns, or an index with no column falls back to the base
    // rule alone; otherwise the column's GetEditable can still veto.
    return Column < 0 || !column || column->GetEditable();
}

std::shared_ptr<TCustomEditLink> TCustomVirtualEditTree::DoCreateEditor(TVirtualNode* Node, int Column)
{
    // A handler for editor creation takes precedence over the column and header links.
    if (HasOnCreateEditor())
        return TCustomVirtualStringTree::DoCreateEditor(Node, Column);
    if (const TVirtualEditableColumn* column = EditHeader().EditColumn(Column))
        return column->GetEditLink();
    return EditHeader().GetEditLink();
}

// The codes are those of the keys the tree took for typing, kept as the program had them.
bool TCustomVirtualEditTree::StartsEditing(char16_t Code)
{
    return Code == 41 || Code == 44 || Code == 46 || (Code >= 48 && Code <= 105) || Code == 108 ||
           Code == 110 || (Code >= 112 && Code <= 255);
}

void TCustomVirtualEditTree::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // While an editor is open, or for keys with no text or codes outside the set, the view handles
    // the key as usual.
    if (IsEditing() || typed.isEmpty() || !StartsEditing(typed[0].unicode())) {
        TCustomVirtualStringTree::keyPressEvent(event);
        return;
    }
    // Typing only offers a quicker start of an edit; a failure there must not cost the key.
    try {
        // The key is forwarded only once an editor is open; if none opens, the key falls through
        // to normal handling below.
        if (EditNode(FocusedNode(), FocusedColumn())) {
            if (QWidget* editor = indexWidget(currentIndex())) {
                // A copy carrying the same text lets the new editor insert the typed character;
                // the focus proxy receives it when the editor widget delegates focus.
                QKeyEvent forwarded(event->type(), event->key(), event->modifiers(), typed);
                QCoreApplication::sendEvent(editor->focusProxy() ? editor->focusProxy() : editor, &forwarded);
            }
            return;
        }
    } catch (...) {
    }
    TCustomVirtualStringTree::keyPressEvent(event);
}
