#include "richtext/model/RVSymbolFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <optional>

namespace {

std::optional<QStringList>& SymbolFonts()
{
    static std::optional<QStringList> fonts;
    return fonts;
}

} // namespace

// Fonts can only be enumerated once a GUI application runs; headless runs know no symbol fonts.
bool IsSymbolFont(const QString& FontName)
{
    if (!SymbolFonts()) {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return false;
        SymbolFonts() = QFontDatabase::families(QFontDatabase::Symbol);
    }
    return SymbolFonts()->contains(FontName, Qt::CaseInsensitive);
}

namespace rv {

void SetSymbolFontList(const QStringList& fontNames)
{
    SymbolFonts() = fontNames;
}

} // namespace rv
