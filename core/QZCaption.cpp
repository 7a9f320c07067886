/*
 * Both setters ignore equal values, so the change handler fires only on a real change. AssignData
 * copies without firing it.
 */
#include "core/QZCaption.h"

void TQZCaption::SetValue(const QString& AValue)
{
    if (FValue == AValue)
        return;
    FValue = AValue;
    DoChangeNotify();
}

void TQZCaption::SetTranslate(bool AValue)
{
    if (FTranslate == AValue)
        return;
    FTranslate = AValue;
    DoChangeNotify();
}

void TQZCaption::AssignData(const TQZCaption& ASource)
{
    FValue = ASource.FValue;
    FTranslate = ASource.FTranslate;
    FOnChangeNotify = ASource.FOnChangeNotify;
}

void TQZCaption::DoChangeNotify() const
{
    if (FOnChangeNotify)
        FOnChangeNotify();
}
