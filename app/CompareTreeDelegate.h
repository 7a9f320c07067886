#pragma once

#include <QStyledItemDelegate>

class TCompareTreeModel;
class TFrmSession;

// Draws the cells of the compare tree: per side the glyph and caption, size, time, builds
// and flag, the "≠" of differing rows, the colours of newer and one-sided entries, topic
// states and the selection of the current side.
class TCompareTreeDelegate : public QStyledItemDelegate
{
public:
    TCompareTreeDelegate(TFrmSession& ASession, TCompareTreeModel& AModel, QObject* AParent);

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
               const QModelIndex& AIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;

private:
    TFrmSession& FSession;
    TCompareTreeModel& FModel;
};
