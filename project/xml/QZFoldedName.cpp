#include "project/xml/QZFoldedName.h"

#include "core/QZTextCase.h"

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

TQZFoldedKey::TQZFoldedKey(QStringView AName)
{
    if (AName.size() > kBufferSize || firstAsciiUpper(AName) == -2) {
        FKey = AName.toString().toCaseFolded();
        return;
    }
    for (qsizetype index = 0; index < AName.size(); ++index)
        FBuffer[index] = LowerCaseAsciiUnit(AName[index].unicode());
    FKey = QString::fromRawData(reinterpret_cast<const QChar*>(FBuffer), AName.size());
}
