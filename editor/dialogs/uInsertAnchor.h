#pragma once

#include "editor/dialogs/QZObjectDialogForm.h"
#include "editor/topic/IQZObjectDialogFactory.h"

class QLineEdit;
class QPlainTextEdit;

// An anchor: its ID, the help-context number of the project kept for it, and keywords.
class TFrmInsertAnchor : public TQZObjectDialogForm, public IQZSimpleObjectDialog
{
public:
    explicit TFrmInsertAnchor(const TQZObjectDialogContext& AContext, QWidget* AParent = nullptr);

    void SetCaption(const QString& ACaption) override { setWindowTitle(ACaption); }
    int ShowModal() override { return exec(); }
    // AText is the selected text a new anchor takes its ID from.
    void Init(TQZLink& ALink, const QString& AText, bool AReadOnly) override;
    void ApplyToLink(TQZLink& ALink) override;

    // Only ASCII letters, digits, "-", "_" and "." are kept.
    static QString ValidAnchorID(const QString& AText);
    // Memo lines to stored keywords (an indented line is "parent<tab>keyword") and back.
    static QString KeywordsFromMemo(const QString& AMemo);
    static QString KeywordsToMemo(const QString& AStored);

    QLineEdit* EdAnchorID;
    QLineEdit* EdHelpcontext;
    QPlainTextEdit* MeKeywords;
    QString CurrentTopic;
    TQZDataAbstractionLayer* DAL;

protected:
    bool CanClose() override;

private:
    QString HelpContextKey() const;
    void AnchorIDExit();
    void ShowInvalidID();
};
