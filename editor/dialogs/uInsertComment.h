#pragma once

#include "editor/dialogs/QZObjectDialogForm.h"
#include "editor/topic/IQZObjectDialogFactory.h"

#include <functional>

class QCheckBox;
class QPlainTextEdit;

// A comment or bookmark: its text, whether it shows as an icon, and its author.
class TFrmInsertComment : public TQZObjectDialogForm, public IQZInsertCommentDialog
{
public:
    explicit TFrmInsertComment(const TQZObjectDialogContext& AContext, QWidget* AParent = nullptr);
    ~TFrmInsertComment() override;

    void SetCaption(const QString& ACaption) override { setWindowTitle(ACaption); }
    int ShowModal() override { return exec(); }
    void Init(TQZLink& ALink, const QString& AText, bool AReadOnly) override;
    void ApplyToLink(TQZLink& ALink) override;
    void SetObjectIDList(std::unique_ptr<TQZStringList> AList) override;

    // Draws the number of a new comment ID (tests give their own draws).
    void SetRandomDraw(std::function<quint32()> ADraw) { FRandomDraw = std::move(ADraw); }

    QPlainTextEdit* MeComment;
    QCheckBox* cbShowIcon;
    QString CommentID;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    QString NewCommentID() const;

    std::unique_ptr<TQZStringList> FObjectIDList;
    std::function<quint32()> FRandomDraw;
};
