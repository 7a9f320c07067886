/*
 * Declares the text-condition dialog, used through IQZSimpleObjectDialog. Construct it with a
 * context, call Init with a link, show it with ShowModal and, on acceptance, call ApplyToLink,
 * which rewrites the link as an IF, IFNOT, ELSE or ENDIF condition.
 */
#pragma once

#include "editor/dialogs/QZObjectDialogForm.h"
#include "editor/topic/IQZObjectDialogFactory.h"

class QPushButton;
class QRadioButton;
class TQZIncludeList;

// A text condition: IF or IFNOT with the builds it names, ELSE or ENDIF.
class TFrmInsertDef : public TQZObjectDialogForm, public IQZSimpleObjectDialog
{
public:
    explicit TFrmInsertDef(const TQZObjectDialogContext& AContext, QWidget* AParent = nullptr);

    void SetCaption(const QString& ACaption) override { setWindowTitle(ACaption); }
    int ShowModal() override { return exec(); }
    void Init(TQZLink& ALink, const QString& AText, bool AReadOnly) override;
    void ApplyToLink(TQZLink& ALink) override;

    QRadioButton* rbIf;
    QRadioButton* rbIfnot;
    QRadioButton* rbElse;
    QRadioButton* rbEndif;
    TQZIncludeList* LbInclude;
    QPushButton* BtnEditBuilds;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    QString Kind() const;
    void TypeRule();

    // Taken from the context; when it is null, only the standard builds are listed.
    TQZDataAbstractionLayer* FDAL;
};
