#pragma once

#include "controls/data/QZDataSystemTypes.h"

#include <QFont>
#include <QStyledItemDelegate>

class TCustomImageList;
class TQZCustomDataSystemTreeView;
class TQZDataInfo;
struct TQZDataNode;

// Draws and measures the cells of a data-system view: the indentation, lines and buttons
// of the main column, images with their overlays, texts in the node's style, mark texts,
// additional images and content previews; it also makes the in-place editor.
class TQZDataSystemPainter : public QStyledItemDelegate
{
public:
    explicit TQZDataSystemPainter(TQZCustomDataSystemTreeView& AView);

    int MeasureNode(TQZDataNode* ANode) const;
    // Whether APos (in the viewport) hits the node's button in the row ARow.
    bool ButtonHit(TQZDataNode* ANode, const QPoint& APos, const QRect& ARow) const;
    // The font and colour of a node's main text.
    QFont NodeFont(TQZDataNode* ANode) const;
    QColor NodeTextColor(TQZDataNode* ANode) const;
    // The image a cell shows, or -1, with the list it comes from.
    int NodeImage(TQZDataNode* ANode, int AColumn, const TCustomImageList*& AList) const;
    // The group header row: caption with its row count, a line and the open or closed button.
    void PaintGroupHeader(QPainter& APainter, TQZDataNode* ANode, const QRect& ARow) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

private:
    // Where the node's own button area ends and its picture starts in the main column.
    int ContentLeft(TQZDataNode* ANode, const QRect& ACell) const;
    void PaintTreeLines(QPainter& APainter, TQZDataNode* ANode, const QRect& ACell) const;
    void PaintButton(QPainter& APainter, TQZDataNode* ANode, const QRect& ACell) const;
    // Draws the node's picture and overlays; answers where its text starts.
    int PaintImage(QPainter& APainter, TQZDataNode* ANode, int AColumn, const QRect& ACell, int ALeft) const;
    // Draws the mark text at the right of the cell; answers the right edge left for the text.
    int PaintMarkText(QPainter& APainter, TQZDataNode* ANode, const QRect& ACell, bool ASelected) const;
    void PaintText(QPainter& APainter, TQZDataNode* ANode, int AColumn, QRect ATextRect) const;
    QFont PreviewFont(TQZDataNode* ANode) const;
    bool HasPreview(TQZDataNode* ANode) const;
    bool HasReversedButton(TQZDataNode* ANode) const;

    TQZCustomDataSystemTreeView& FView;
};
