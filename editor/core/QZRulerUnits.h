#pragma once

#include <QString>
#include <QStringList>

// The units the paragraph dialog shows lengths in, in the order of its unit lists.
enum TQZRulerUnits
{
    ruInches,
    ruCentimeters,
    ruPixels,
    ruPoints
};

// "Inches", "Centimeters", "Pixels", "Points".
QStringList RulerUnitNames();
// The unit of a list entry's text; inches for any other text.
TQZRulerUnits RulerUnitsFromName(const QString& AName);

// The user's ruler unit as the setting EditorRulerUnits keeps it: 1 centimetres, 4 pixels,
// 5 points, anything else inches.
TQZRulerUnits RulerUnitsFromSetting(int ASetting);
int RulerUnitsToSetting(TQZRulerUnits AUnits);

// A document length (twips, or pixels at ADocumentPPI while documents measure in pixels) in
// a unit, and back, rounded to the document unit.
double IntToUnits(TQZRulerUnits AUnits, int AValue, int ADocumentPPI);
int UnitsToInt(TQZRulerUnits AUnits, double AValue, int ADocumentPPI);
// Pixels and points show whole numbers, inches and centimetres two decimals.
int RulerUnitDecimals(TQZRulerUnits AUnits);
