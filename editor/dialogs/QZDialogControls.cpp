#include "editor/dialogs/QZDialogControls.h"

#include "controls/TBRKSpinEdit.h"
#include "topic/QZLink.h"

TBRKSpinEdit* NewDialogSpinEdit(QWidget* AParent, const QString& AName, int AMin, int AMax)
{
    auto* edit = new TBRKSpinEdit(AParent);
    edit->setObjectName(AName);
    edit->SetMin(AMin);
    edit->SetMax(AMax);
    edit->SetWantReturns(false);
    return edit;
}

int LinkDataNumber(const TQZLink& ALink, const QString& AName, int ADefault)
{
    bool isNumber = false;
    const int value = ALink.DataValue(AName).toInt(&isNumber);
    return isNumber ? value : ADefault;
}
