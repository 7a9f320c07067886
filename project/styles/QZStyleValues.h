#pragma once

#include "core/QZSystemRecords.h"
#include "richtext/model/RVColor.h"
#include "richtext/model/RVParaBorder.h"

#include <QByteArray>
#include <QString>

// Readers of single values of style text and XML attributes. Numbers and
// keywords are read from 8-bit text; keywords match through TextHashCI.

// True when the whole text is the keyword, ignoring letter case.
bool SameKeyword(QByteArrayView AText, QByteArrayView AKeyword);

// The same for a keyword of lower-case ASCII letters, told without hashing: bit 5 makes a
// letter lower case and never turns another character into one.
template <typename View> bool IsKeywordAnyCase(View AText, QLatin1StringView AKeyword)
{
    if (AText.size() != AKeyword.size())
        return false;
    for (qsizetype at = 0; at < AText.size(); ++at) {
        if ((AText[at].unicode() | 0x20) != AKeyword[at].unicode())
            return false;
    }
    return true;
}

// "true", "yes", "1" and "false", "no", "0"; anything else gives the default.
bool StrToBoolDefXml(const QByteArray& AText, bool ADefault);
bool XmlStrIsTrue(const QByteArray& AText);

// The leading run of "-" and digits as an integer. False (value untouched)
// for an empty text or a run that is no integer; ARest gets what follows the
// run unless the text is empty.
bool ParseLeadingInt(const QByteArray& AText, int& AValue, QByteArray& ARest);
// The leading run of "-", "." and digits as a number ("." as the decimal
// point), 0 when the run is no number. False only for an empty text.
bool ParseLeadingFloat(const QByteArray& AText, double& AValue, QByteArray& ARest);

int ParseIntDef(const QByteArray& AText, int ADefault);
int AnsiStrToIntDef(const QByteArray& AText, int ADefault);
double ParseFloatDef(const QByteArray& AText, double ADefault);
// The leading number when the text holds "%", else the default.
double ParsePercentDef(const QByteArray& AText, double ADefault);
// The leading integer when the text holds "pt" (any case), else the default.
int ParsePointSizeDef(const QByteArray& AText, int ADefault);

// Empty text: the default; "none": no colour; else StrToCSSColor.
rv::TColor StrToColorDef(const QByteArray& AText, rv::TColor ADefault);
// A system-colour keyword, or "#rrggbb" where a missing or bad pair counts 0.
rv::TColor StrToCSSColor(const QString& AText);

// A "border-left", "border-top", "border-right" or "border-bottom" tag of "none" hides
// that side: answers the side hidden (0 left, 1 top, 2 right, 3 bottom), else -1.
int HideBorderSide(quint32 ATagID, const QByteArray& AValue, rv::TRVBooleanRect& ASides);

// CSS padding (top, right, bottom, left) laid over the default rectangle.
TQZRect StrToPaddingRect(const QByteArray& AText, const TQZRect& ADefault);

// Without one leading and one trailing apostrophe.
QString UnquoteValue(const QString& AText);
QByteArray UnquoteValue(const QByteArray& AText);
QString WideStrDefault(const QString& AText, const QString& ADefault);

// Rounded half to even and held within the int range, so that no number in
// style text can make a reader fail.
int RoundToInt(double AValue);

// Each side made document units (RVUnits' PixelsToUnits).
TQZRect PixelRectToUnits(const TQZRect& ARect);
