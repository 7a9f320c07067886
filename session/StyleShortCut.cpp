#include "session/StyleShortCut.h"

// The key code in the low byte, Shift, Ctrl and Alt in the bits 0x2000, 0x4000 and 0x8000.
QString ShortCutText(qint32 AShortCut)
{
    const int key = AShortCut & 0xFF;
    if (key == 0)
        return QString();
    QString text;
    if (AShortCut & 0x4000)
        text += QStringLiteral("Ctrl+");
    if (AShortCut & 0x2000)
        text += QStringLiteral("Shift+");
    if (AShortCut & 0x8000)
        text += QStringLiteral("Alt+");
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return text + QChar(key);
    if (key >= 0x70 && key <= 0x87)
        return text + u'F' + QString::number(key - 0x6F);
    return text + QStringLiteral("#%1").arg(key);
}
