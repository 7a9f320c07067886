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

// Documents keep these fonts out of font replacement also where they are not installed
// (and where no GUI application can list the fonts).
bool IsKnownSymbolFont(const QString& FontName)
{
    static const QStringList known = {QStringLiteral("Symbol"),      QStringLiteral("Wingdings"),
                                      QStringLiteral("Wingdings 2"), QStringLiteral("Wingdings 3"),
                                      QStringLiteral("Webdings"),    QStringLiteral("Marlett")};
    return known.contains(FontName, Qt::CaseInsensitive);
}

} // namespace

// Fonts can only be enumerated once a GUI application runs.
bool IsSymbolFont(const QString& FontName)
{
    if (IsKnownSymbolFont(FontName))
        return true;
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
