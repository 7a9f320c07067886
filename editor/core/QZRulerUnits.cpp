/*
 * Converts document lengths to the paragraph dialog's ruler units and back, and maps those units
 * to list names and to the stored setting. Whether documents measure in twips or pixels is read
 * from the rich-text library's global unit on each call.
 */
#include "editor/core/QZRulerUnits.h"

#include "core/delphi/Rounding.h"
#include "richtext/model/RVUnits.h"

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kCentimetersPerInch = 2.54;
constexpr double kPointsPerInch = 72;
// While documents measure in twips, pixels are shown at 96 per inch, so 1440 twips show as 96.
constexpr int kDesignPixelsPerInch = 96;

// The setting keeps the numbers of the rich-text ruler's own unit list.
constexpr int kSettingCentimeters = 1;
constexpr int kSettingPixels = 4;
constexpr int kSettingPoints = 5;

bool InTwips()
{
    return rv::GlobalUnits() == rv::rvuTwips;
}

} // namespace

QStringList RulerUnitNames()
{
    return {QStringLiteral("Inches"), QStringLiteral("Centimeters"), QStringLiteral("Pixels"),
            QStringLiteral("Points")};
}

TQZRulerUnits RulerUnitsFromName(const QString& AName)
{
    const int index = RulerUnitNames().indexOf(AName);
    // The names follow the enumeration's order, so an index is the unit, and unknown text gives -1
    // and thus inches.
    return index < 0 ? ruInches : TQZRulerUnits(index);
}

TQZRulerUnits RulerUnitsFromSetting(int ASetting)
{
    switch (ASetting) {
    case kSettingCentimeters:
        return ruCentimeters;
    case kSettingPixels:
        return ruPixels;
    case kSettingPoints:
        return ruPoints;
    default:
        return ruInches;
    }
}

int RulerUnitsToSetting(TQZRulerUnits AUnits)
{
    switch (AUnits) {
    case ruCentimeters:
        return kSettingCentimeters;
    case ruPixels:
        return kSettingPixels;
    case ruPoints:
        return kSettingPoints;
    case ruInches:
        break;
    }
    // Inches are stored as 0.
    return 0;
}

double IntToUnits(TQZRulerUnits AUnits, int AValue, int ADocumentPPI)
{
    if (AUnits == ruPixels)
        return InTwips() ? delphi::MulDiv(AValue, kDesignPixelsPerInch, int(kTwipsPerInch)) : AValue;
    // Example in twips: 720 is 0.5 inch, shown as 1.27 centimetres or 36 points.
    const double inches = AValue / (InTwips() ? kTwipsPerInch : double(ADocumentPPI));
    switch (AUnits) {
    case ruCentimeters:
        return inches * kCentimetersPerInch;
    case ruPoints:
        return inches * kPointsPerInch;
    default:
        return inches;
    }
}

int UnitsToInt(TQZRulerUnits AUnits, double AValue, int ADocumentPPI)
{
    // Entered pixels go back to twips through the library's twips-per-pixel factor, or stay as
    // entered in pixel documents.
    if (AUnits == ruPixels)
        return int(delphi::Round(InTwips() ? AValue * rv::TwipsPerPixel : AValue));
    double inches = AValue;
    if (AUnits == ruCentimeters)
        inches = AValue / kCentimetersPerInch;
    else if (AUnits == ruPoints)
        inches = AValue / kPointsPerInch;
    // Example: 1.27 centimetres is 0.5 inch, so 720 twips, or 48 pixels at a document PPI of 96.
    return int(delphi::Round(inches * (InTwips() ? kTwipsPerInch : double(ADocumentPPI))));
}

int RulerUnitDecimals(TQZRulerUnits AUnits)
{
    return AUnits == ruPixels || AUnits == ruPoints ? 0 : 2;
}
