/*
 * Keeps the project's help-context table, a string list that maps a topic reference ("topic" or
 * "topic#anchor") to a 32-bit number packed into each entry's object pointer. Adding and deleting
 * entries mark the config XML source as modified. Lookups return the numbers of one reference as
 * comma-separated text, asking any overload project first. Other methods find the reference that
 * holds a number, pick the next free number from the auto-help start and increment properties, and
 * hash the text of a lookup.
 */
#include "project/model/QZProjectDescriptor.h"

#include "core/QZStrUtils.h"
#include "core/uQZCommonText.h"
#include "project/xml/QZHashLittle.h"

#include <QSet>

namespace {

// The reader keeps numbers sign-extended; both forms give the same 32 bits back.
void* HelpContextObject(quint32 AContextNr)
{
    // A number of 4294967295 is stored as -1 here, and HelpContextNumber turns it back into
    // 4294967295.
    return reinterpret_cast<void*>(qintptr(qint32(AContextNr)));
}

quint32 HelpContextNumber(void* AObject)
{
    return quint32(reinterpret_cast<qintptr>(AObject));
}

quint32 PropertyNumber(const QString& AText)
{
    bool isNumber = false;
    // Text that is not a whole number, including empty text, gives 0. Wider values keep only their
    // low 32 bits, so "-1" gives 4294967295 and "4294967297" gives 1.
    const qint64 value = AText.toLongLong(&isNumber);
    return isNumber ? quint32(value) : 0;
}

} // namespace

void TQZProjectDescriptor::AddHelpContext(const QString& ATopicID, const QString& AAnchorID,
                                          quint32 AContextNr)
{
    // Joins topic and anchor with "#" into one reference and stores it through the reference
    // overload.
    AddHelpContext(ConcatWithSeparator(ATopicID, AAnchorID, QStringLiteral("#")), AContextNr);
}

void TQZProjectDescriptor::AddHelpContext(const QString& AHRef, quint32 AContextNr)
{
    // AddObject does not replace an existing entry, so one reference can hold several numbers, and
    // GetHelpContext reports all of them.
    FHelpContexts.AddObject(AHRef, HelpContextObject(AContextNr));
    ConfigXMLSource()->SetModified(true);
}

void TQZProjectDescriptor::DeleteHelpContext(const QString& ATopicID)
{
    const QString anchorPrefix = ATopicID + QLatin1Char('#');
    int index = 0;
    // Find sets index to where the topic stands. The loop then deletes the topic and its "#"
    // anchors, matching the prefix without regard to case, while they stay next to each other. It
    // stops at the first other entry. index is not advanced because Delete moves the next entry
    // into the same place.
    FHelpContexts.Find(ATopicID, index);
    while (index < FHelpContexts.Count()) {
        const QString entry = FHelpContexts.Strings(index);
        if (!IsSameText(entry, ATopicID) && !entry.startsWith(anchorPrefix, Qt::CaseInsensitive))
            break;
        FHelpContexts.Delete(index);
    }
    ConfigXMLSource()->SetModified(true);
}

// Equal entries stand newest first, so prepending gives the order of adding.
QByteArray TQZProjectDescriptor::GetHelpContext(const QString& ATopicID, const QString& AAnchorID) const
{
    // With an empty anchor only the bare topic entry is looked up, not any of its anchors.
    const QString key = AAnchorID.isEmpty() ? ATopicID : ATopicID + QLatin1Char('#') + AAnchorID;
    int index = 0;
    if (!FHelpContexts.Find(key, index))
        return {};
    QByteArray numbers = QByteArray::number(HelpContextNumber(FHelpContexts.Objects(index)));
    // Example: numbers 10, 20 and 30 added in that order stand as 30, 20, 10 from the found index,
    // and the result is "10,20,30".
    for (++index; index < FHelpContexts.Count() && IsSameText(FHelpContexts.Strings(index), key); ++index)
        numbers = QByteArray::number(HelpContextNumber(FHelpContexts.Objects(index))) + ',' + numbers;
    return numbers;
}

QByteArray TQZProjectDescriptor::GetHelpContextOvl(const QString& ATopicID, const QString& AAnchorID) const
{
    // The overload's own overloads are asked first, recursively. The first non-empty answer wins,
    // and this project's numbers are not merged with it.
    if (const TQZProjectDescriptor* overload = OverloadProject()) {
        const QByteArray numbers = overload->GetHelpContextOvl(ATopicID, AAnchorID);
        if (!numbers.isEmpty())
            return numbers;
    }
    return GetHelpContext(ATopicID, AAnchorID);
}

QString TQZProjectDescriptor::GetHelpContextTopic(quint32 AHelpContext) const
{
    // A linear scan that returns the first entry in list order, with its anchor. A number no entry
    // holds gives an empty string.
    for (int i = 0; i < FHelpContexts.Count(); ++i) {
        if (HelpContextNumber(FHelpContexts.Objects(i)) == AHelpContext)
            return FHelpContexts.Strings(i);
    }
    return {};
}

// Steps through a wrapping 32-bit range: after more steps than there are entries
// the numbers repeat, so every number of the cycle is in use and none is free.
quint32 TQZProjectDescriptor::GetNextHelpContext() const
{
    quint32 number = PropertyNumber(ProjectGetPropertyString(QStringLiteral("project.autohelpstart")));
    const quint32 step =
        PropertyNumber(ProjectGetPropertyString(QStringLiteral("project.autohelpincrement")));
    // A missing or non-numeric start or increment reads as 0 and turns automatic numbering off.
    if (number == 0 || step == 0)
        return 0;
    QSet<quint32> used;
    for (int i = 0; i < FHelpContexts.Count(); ++i)
        used.insert(HelpContextNumber(FHelpContexts.Objects(i)));
    // Example: start 1000, step 10, and 1000 and 1010 in use. The candidates 1000 and 1010 are
    // taken, so 1020 is returned.
    for (qsizetype tries = 0; tries <= used.size(); ++tries) {
        if (!used.contains(number))
            return number;
        number += step;
    }
    return 0;
}

qint32 TQZProjectDescriptor::GetHelpContextHash(const QString& ATopicID, const QString& AAnchorID) const
{
    // The Latin-1 number text is widened to UTF-16 and hashed as two bytes per character with seed
    // 0, so "10,20" feeds 10 bytes to HashLittle.
    const QString text = QString::fromLatin1(GetHelpContext(ATopicID, AAnchorID));
    const QByteArrayView bytes(reinterpret_cast<const char*>(text.utf16()),
                               text.size() * qsizetype(sizeof(char16_t)));
    return qint32(HashLittle(bytes, 0));
}
