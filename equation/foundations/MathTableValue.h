#pragma once

#include <QtGlobal>

class TMathTable;

// A value of the MATH table in design units with its optional device corrections: whole
// pixels to add at given pixels-per-em sizes. The corrections live in the owner's pool,
// so a value stays a small copyable record.
class TMathValue
{
public:
    TMathValue() = default;
    TMathValue(const TMathTable* AOwner, qint16 AValue) : FOwner(AOwner), FValue(AValue) {}

    qint16 Value() const { return FValue; }
    // The value in pixels at APixelsPerEm, device correction included.
    int GetValue(int APixelsPerEm) const;
    bool HasCorrectionTable() const { return FCorrectionCount > 0; }
    // The correction at exactly that size; 0 where the table has none.
    int Correction(int APixelsPerEm) const;

private:
    friend class TMathTableBuilder;

    const TMathTable* FOwner = nullptr;
    qint16 FValue = 0;
    quint16 FCorrectionStart = 0; // pixels-per-em size of the first correction
    quint16 FCorrectionCount = 0;
    quint32 FCorrectionOffset = 0; // into the owner's correction pool
};
