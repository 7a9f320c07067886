/*
 * Declares a tree view that draws each top-level node together with its visible descendants as one
 * bordered card, the card of an active data info bordered in its own colour. It hooks into the
 * base view by overriding node background painting, the selection-bar rectangle and the extra node
 * height. Separate virtual paint methods cover a card of a single row and the top, middle and
 * bottom rows of a taller card. The colours and the border width are plain fields behind
 * accessors.
 */
#pragma once

#include "controls/dataviews/TQZDataSystemTreeView.h"

// A tree drawn as cards: each top-level node with its visible descendants is one bordered
// card; the card of an active data info has its own border colour.
class TQZCustomDataSystemGroupTreeView : public TQZDataSystemTreeView
{
public:
    explicit TQZCustomDataSystemGroupTreeView(QWidget* AOwner = nullptr);

    rv::TColor BorderColor() const { return FBorderColor; }
    // The setters only store the value and trigger no repaint, so changing a colour on a shown
    // view takes effect at its next paint.
    void SetBorderColor(rv::TColor Value) { FBorderColor = Value; }
    rv::TColor CellColor() const { return FCellColor; }
    void SetCellColor(rv::TColor Value) { FCellColor = Value; }
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value) { FBorderWidth = Value; }
    rv::TColor ActiveBorderColor() const { return FActiveBorderColor; }
    void SetActiveBorderColor(rv::TColor Value) { FActiveBorderColor = Value; }

    virtual TQZDataNode* LastVisibleDescendant(TQZDataNode* Node) const;
    virtual TQZDataNode* TopLevelAncestor(TQZDataNode* Node) const;

protected:
    virtual void PaintGroupCell(QPainter& ACanvas, TQZDataNode* Node, bool Active, const QRect& FrameRect,
                                const QRect& CellRect) const;
    virtual void PaintSingleRowCard(QPainter& ACanvas, TQZDataNode* Node, const QRect& CellRect) const;
    virtual void PaintCardTopRow(QPainter& ACanvas, TQZDataNode* Node, const QRect& CellRect) const;
    virtual void PaintCardMiddleRow(QPainter& ACanvas, TQZDataNode* Node, const QRect& CellRect) const;
    virtual void PaintCardBottomRow(QPainter& ACanvas, TQZDataNode* Node, const QRect& CellRect) const;

    void PaintNodeBackground(QPainter& APainter, TQZDataNode* ANode, const QRect& ARect) const override;
    QRect SelectionBarRect(TQZDataNode* ANode, const QRect& ARow) const override;
    int ExtraNodeHeight(TQZDataNode* ANode) const override;

private:
    bool IsFirstTopLevel(TQZDataNode* ANode) const;
    bool HasVisibleChildren(TQZDataNode* ANode) const;
    bool IsActive(TQZDataNode* ANode) const;

    rv::TColor FBorderColor = rv::clNone;
    rv::TColor FCellColor = rv::clNone;
    int FBorderWidth = 1;
    rv::TColor FActiveBorderColor = 29928;
};

// Adds nothing but the inherited constructors, giving the customisable base a concrete name.
class TQZDataSystemGroupTreeView : public TQZCustomDataSystemGroupTreeView
{
public:
    using TQZCustomDataSystemGroupTreeView::TQZCustomDataSystemGroupTreeView;
};
