/*
 * Fills a combo box with the named character sets, each holding its number as item data, and
 * selects the one a locale maps to.
 */
#include "app/CharsetList.h"

#include "core/QZCharsets.h"
#include "core/QZLocaleData.h"

#include <QComboBox>

void FillCharsetList(QComboBox& AList)
{
    for (int charset = 0; charset < 256; ++charset) {
        const QString name = CharsetValueToIdent(charset);
        if (!name.isEmpty())
            AList.addItem(name, charset);
    }
}

void SelectLanguageCharset(QComboBox& AList, quint32 ALCID)
{
    // The locale's charset is cut to a byte and widened to int so it matches the int data
    // FillCharsetList stores.
    const int charset = AList.findData(int(quint8(LCIDToCharset(ALCID))));
    AList.setCurrentIndex(charset >= 0 ? charset : AList.findData(kAnsiCharset));
}
