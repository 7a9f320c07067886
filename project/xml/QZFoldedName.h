#pragma once

#include <QString>
#include <QStringView>

// Names that compare without regard to letter case are keyed by their case-folded form.
// Stored names are nearly always ASCII, where only A-Z fold: those are folded here without
// the Unicode tables, and a name that is its own folded form is shared, not copied.
QString FoldedName(const QString& AName);

// A folded name with its hash, taken once, so that a name looked up, stored and moved
// between indexes is neither folded nor hashed again.
struct TQZNameKey
{
    QString Folded;
    size_t Hash = 0;

    friend bool operator==(const TQZNameKey& A, const TQZNameKey& B)
    {
        return A.Hash == B.Hash && A.Folded == B.Folded;
    }
};

inline size_t qHash(const TQZNameKey& AKey, size_t ASeed = 0) noexcept
{
    return AKey.Hash ^ ASeed;
}

// The folded form of a name for one lookup. An ASCII name is folded into the key's own
// buffer, so that looking it up allocates nothing; the key lives as long as this object.
class TQZFoldedKey
{
public:
    explicit TQZFoldedKey(QStringView AName);
    TQZFoldedKey(const TQZFoldedKey&) = delete;
    TQZFoldedKey& operator=(const TQZFoldedKey&) = delete;

    const TQZNameKey& Key() const { return FKey; }
    // The key to keep, for AName, the name this key was made of: it shares AName's text
    // where folding changed nothing.
    TQZNameKey Kept(const QString& AName) const;

private:
    static constexpr qsizetype kBufferSize = 128;
    char16_t FBuffer[kBufferSize];
    TQZNameKey FKey;
    bool FInBuffer = false;
    bool FUnchanged = false;
};
