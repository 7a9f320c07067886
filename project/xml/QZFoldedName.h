#pragma once

#include <QString>
#include <QStringView>

// Names that compare without regard to letter case are keyed by their case-folded form.
// Stored names are nearly always ASCII, where only A-Z fold: those are folded here without
// the Unicode tables, and a name that is its own folded form is shared, not copied.
QString FoldedName(const QString& AName);

// The folded form of a name for one lookup. An ASCII name is folded into the key's own
// buffer, so that looking it up allocates nothing; the key lives as long as this object.
class TQZFoldedKey
{
public:
    explicit TQZFoldedKey(QStringView AName);
    TQZFoldedKey(const TQZFoldedKey&) = delete;
    TQZFoldedKey& operator=(const TQZFoldedKey&) = delete;

    const QString& Key() const { return FKey; }

private:
    static constexpr qsizetype kBufferSize = 128;
    char16_t FBuffer[kBufferSize];
    QString FKey;
};
