/*
 * Turns status kinds and notification content states into translated display names by looking each
 * one up in a fixed table marked for translation.
 */
#include "vcs/QZSvnTypes.h"

#include <QCoreApplication>
#include <array>

QString SvnStatusKindName(int AKind)
{
    // The table follows the enum order, so kind K sits at index K minus svnWcStatusNone:
    // svnWcStatusAdded (4) reads entry 3, "Added".
    static const std::array<const char*, 14> names = {
        QT_TRANSLATE_NOOP("Svn", "None"),       QT_TRANSLATE_NOOP("Svn", "Unversioned"),
        QT_TRANSLATE_NOOP("Svn", "Normal"),     QT_TRANSLATE_NOOP("Svn", "Added"),
        QT_TRANSLATE_NOOP("Svn", "Missing"),    QT_TRANSLATE_NOOP("Svn", "Deleted"),
        QT_TRANSLATE_NOOP("Svn", "Replaced"),   QT_TRANSLATE_NOOP("Svn", "Modified"),
        QT_TRANSLATE_NOOP("Svn", "Merged"),     QT_TRANSLATE_NOOP("Svn", "Conflicted"),
        QT_TRANSLATE_NOOP("Svn", "Ignored"),    QT_TRANSLATE_NOOP("Svn", "Obstructed"),
        QT_TRANSLATE_NOOP("Svn", "External"),   QT_TRANSLATE_NOOP("Svn", "Incomplete"),
    };
    if (AKind < svnWcStatusNone || AKind > svnWcStatusIncomplete)
        return {};
    // The lookup uses the same "Svn" context that the QT_TRANSLATE_NOOP marks gave the strings.
    return QCoreApplication::translate("Svn", names[std::size_t(AKind - svnWcStatusNone)]);
}

QString SvnNotifyStateName(int AState)
{
    static const std::array<const char*, 8> names = {
        QT_TRANSLATE_NOOP("Svn", "Inapplicable"), QT_TRANSLATE_NOOP("Svn", "Unknown"),
        QT_TRANSLATE_NOOP("Svn", "Unchanged"),    QT_TRANSLATE_NOOP("Svn", "Missing"),
        QT_TRANSLATE_NOOP("Svn", "Obstructed"),   QT_TRANSLATE_NOOP("Svn", "Changed"),
        QT_TRANSLATE_NOOP("Svn", "Merged"),       QT_TRANSLATE_NOOP("Svn", "Conflicted"),
    };
    // States are numbered from zero, so the state itself is the index; a negative state, or one of
    // 8 or more, gives an empty name.
    if (AState < 0 || AState >= int(names.size()))
        return {};
    return QCoreApplication::translate("Svn", names[std::size_t(AState)]);
}
