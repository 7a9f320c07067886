#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <memory>

class TCompareTreeModel;
class TFrmSession;
class TTopicHintWindow;

// Draws the cells of the compare tree from the model's roles, on the backgrounds that depend on
// the view: dividers, odd rows, section rows and the selection of the current and other sides.
// Hints show in the topic hint window.
class TCompareTreeDelegate : public QStyledItemDelegate
{
public:
    TCompareTreeDelegate(TFrmSession& ASession, TCompareTreeModel& AModel, QObject* AParent);
    ~TCompareTreeDelegate() override;

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
               const QModelIndex& AIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
    bool helpEvent(QHelpEvent* AEvent, QAbstractItemView* AView, const QStyleOptionViewItem& AOption,
                   const QModelIndex& AIndex) override;
    TTopicHintWindow& HintWindow() const { return *FHintWindow; }

protected:
    // The hint goes when the mouse leaves its cell or the tree.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    TFrmSession& FSession;
    TCompareTreeModel& FModel;
    std::unique_ptr<TTopicHintWindow> FHintWindow;
    QPersistentModelIndex FHintIndex;
    QAbstractItemView* FHintView = nullptr;
    QObject* FHintViewport = nullptr;
};
