#pragma once

#include "core/QZStreamClasses.h"

#include <QString>

enum TStreamFontStyle
{
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8
};

enum TStreamFontPitch
{
    fpDefault,
    fpVariable,
    fpFixed
};

enum TStreamFontQuality
{
    fqDefault,
    fqDraft,
    fqProof,
    fqNonAntialiased,
    fqAntialiased,
    fqClearType,
    fqClearTypeNatural
};

// A font as records store it under "Font.": the point size is not stored, the height in
// pixels (negative: character height) is. Heights and sizes convert at 96 pixels per inch.
class TStreamFont : public TStreamObject
{
public:
    const TStreamProperties& StreamProperties() const override;

    bool operator==(const TStreamFont& AOther) const;

    int Charset = 1; // DEFAULT_CHARSET
    qint32 Color = 0;
    int Height = -11;
    QString Name = QStringLiteral("MS Sans Serif");
    int Orientation = 0;
    TStreamFontPitch Pitch = fpDefault;
    int Style = 0; // TStreamFontStyle bits
    TStreamFontQuality Quality = fqDefault;

    int Size() const;
    void SetSize(int APoints);
    // Copies every field and tells the owner.
    void Assign(const TStreamFont& ASource);

    // Told after a field was read from a record or assigned.
    std::function<void()> OnChange;

private:
    void Changed();
};

// Wide lines under "Lines.": written as "WideStrings"; read from "Strings" (8-bit),
// "WideStrings", "WideStringsW" (UTF-8) and "WideStrings_UTF7", the last one read winning.
class TStreamWideStrings : public TStreamObject
{
public:
    const TStreamProperties& StreamProperties() const override;

    QStringList Lines;
    std::function<void()> OnChange;

    void SetLines(const QStringList& ALines);
};
