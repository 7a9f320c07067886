/*
 * Keeps one process-wide font that stays default-constructed until CreateSystemUIFont copies the
 * platform's general font into it under a GUI application.
 */
#include "topic/QZSystemUIFont.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace {

QFont& SystemUIFont()
{
    static QFont font;
    return font;
}

} // namespace

const QFont& QZSystemUIFont()
{
    return SystemUIFont();
}

void CreateSystemUIFont()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        SystemUIFont() = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}
