#include "project/xml/QZFoldedName.h"

#include "core/QZTextCase.h"

#include <QHashSeed>

namespace {

// The position of the first ASCII capital; -1 for none, -2 for a name that is not ASCII.
qsizetype firstAsciiUpper(QStringView AName)
{
    qsizetype upper = -1;
    for (qsizetype index = AName.size(); index-- > 0;) {
        const char16_t c = AName[index].unicode();
        if (c >= 0x80)
            return -2;
        if (LowerCaseAsciiUnit(c) != c)
            upper = index;
    }
    return upper;
}

// Keys outlive any change of the global seed, so they are hashed with the one seen first.
size_t hashFolded(QStringView AFolded)
{
    static const size_t seed = QHashSeed::globalSeed();
    return qHash(AFolded, seed);
}

} // namespace

QString FoldedName(const QString& AName)
{
    const qsizetype upper = firstAsciiUpper(AName);
    if (upper == -2)
        return AName.toCaseFolded();
    if (upper < 0)
        return AName;
    QString folded = AName;
    char16_t* data = reinterpret_cast<char16_t*>(folded.data());
    for (qsizetype index = upper; index < folded.size(); ++index)
        data[index] = LowerCaseAsciiUnit(data[index]);
    return folded;
}

// One pass folds into the buffer and tells whether the name was ASCII and already folded.
TQZFoldedKey::TQZFoldedKey(QStringView AName)
{
    bool ascii = AName.size() <= kBufferSize;
    if (ascii) {
        char16_t seen = 0;
        char16_t changed = 0;
        for (qsizetype index = 0; index < AName.size(); ++index) {
            const char16_t c = AName[index].unicode();
            const char16_t folded = LowerCaseAsciiUnit(c);
            seen |= c;
            changed |= char16_t(c ^ folded);
            FBuffer[index] = folded;
        }
        ascii = seen < 0x80;
        FUnchanged = changed == 0;
    }
    if (ascii) {
        FInBuffer = true;
        FKey.Folded = QString::fromRawData(reinterpret_cast<const QChar*>(FBuffer), AName.size());
    } else {
        FKey.Folded = AName.toString().toCaseFolded();
        FUnchanged = false;
    }
    FKey.Hash = hashFolded(FKey.Folded);
}

TQZNameKey TQZFoldedKey::Kept(const QString& AName) const
{
    if (FUnchanged)
        return TQZNameKey{AName, FKey.Hash};
    if (FInBuffer)
        return TQZNameKey{QString(FKey.Folded.constData(), FKey.Folded.size()), FKey.Hash};
    return FKey;
}
