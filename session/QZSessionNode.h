#pragma once

#include "core/QZSet.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace xml {
class Element;
}

// The kinds of entries of the sessions list.
enum TSessionNodeType : quint8
{
    // The groups "New", "Pinned Sessions" and "Recent Sessions".
    snNew,
    snPinned,
    snRecent,
    // A fixed entry that starts a new session.
    snNewSession,
    // A remembered session.
    snMruSession
};

enum TSessionOption
{
    coApplyTranslateOnCopy,
    coRemoveTranslateOnEdit,
    coLeftSideHidden,
    coColumnsSortable,
    coOverwrite,
    coSmartOverwrite,
    coSyncCompareTimestamp,
    coSyncTOC,
    coSyncTopics,
    coSyncBaggage,
    coSyncStyles,
    coSyncHelpContext,
    coSyncConfig,
    coSyncVariables,
    coSyncBuilds,
    coSyncStatus,
    coSyncPath
};
// Stored as a 32-bit number in which option n is bit n.
using TSessionOptions = TQZSet<TSessionOption, 32>;

// One entry of the sessions list: a remembered session's title, files with their read-only
// flags, options, the entry the user was on and the machine-translation settings. The
// registry keeps an entry in its text form: name=value lines, each ended by a tab.
class TSessionNode
{
public:
    // The most that is ever stored: files of an entry (one per column), its local glossaries
    // and entries of the sessions list. Larger stored counts are read as these.
    static constexpr int kMaxFiles = 3;
    static constexpr int kMaxLocalGlossaries = 256;
    static constexpr int kMaxStoredEntries = 1000;

    // Every text empty, no options, not pinned, and that many files.
    explicit TSessionNode(TSessionNodeType AType = snMruSession, int AFileCount = 0);

    // Tabs and line breaks inside values are written as blanks, so no value can add a line.
    QString SaveToString() const;
    // Fills every field of the text form; the kind stays. Names are found whatever their
    // letter case; only the first "=" of a line ends its name.
    void LoadFromString(const QString& AText);
    // Adds the entry's fields as child elements.
    void SaveToXML(xml::Element& AElement) const;

    TSessionNodeType SessionType;
    QString Title;
    // Days since 1899-12-30 of the day the session was last opened.
    qint32 Date = 0;
    bool Pinned = false;
    // One per column, left to right; Readonly has the same length.
    QStringList Files;
    QList<bool> Readonly;
    qint32 Options = 0;
    // The editor command that goes back to the entry the user was on.
    QString LastIndex;
    QString DeepL_Source;
    QString DeepL_Target;
    QString DeepL_ApiGlossary;
    QStringList DeepL_LocalGlossaries;
};
