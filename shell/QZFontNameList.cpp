/*
 * Builds, once and on first use, a sorted list of font families from Qt's font database.
 */
#include "shell/QZFontNameList.h"

#include "core/delphi/StringList.h"

#include <QFontDatabase>

const delphi::TStringList& FontNameList()
{
    static delphi::TStringList fonts;
    // An empty list means it has not been built yet; when there are no families, the scan runs
    // again on every call.
    if (fonts.Count() > 0)
        return fonts;
    fonts.SetSorted(true);
    fonts.SetDuplicates(delphi::dupIgnore);
    for (const QString& family : QFontDatabase::families()) {
        if (!family.startsWith(u'@'))
            fonts.AddObject(family,
                            reinterpret_cast<void*>(qintptr(QFontDatabase::isScalable(family) ? 1 : 0)));
    }
    return fonts;
}
