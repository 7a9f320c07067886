/*
 * Turns free text into topic IDs. ValidateTopicID cuts the text to the maximum length, drops
 * characters that an ID may not hold, and can camel-case across spaces; it also handles reserved
 * device names. TopicIDFromTitle converts a title to ANSI bytes, spells them in ASCII, validates
 * the result with camel case and cuts it to QZNewTopicIDLength. NumberedTopicID then fits a
 * collision number into that same length.
 */
#include "project/model/QZTopicIDs.h"

#include "core/QZHooks.h"
#include "core/uQZCommonText.h"
#include "platform/codepage/CodePage.h"

#include <array>

namespace {

bool IsForbiddenTopicIDChar(QChar c)
{
    static const QString forbidden = QStringLiteral("\\/:*?#=+%\u00A7!@[]>|\",<&");
    // Control characters below 32 are forbidden along with the listed ones.
    return c.unicode() < 32 || forbidden.contains(c);
}

// Windows-1252 bytes 160..255 spelled in ASCII; an empty text drops the byte.
const std::array<const char*, 96>& HighByteSpellings()
{
    static const std::array<const char*, 96> spellings = {
        "",  "",  "",  "",  "",   "Y", "",   "\xA7", "",  "(C)", "",  "",  "",   "",  "(R)", "",
        "",  "",  "2", "3", "",   "",  "",   "",     "",  "",    "",  "",  "",   "",  "",    "",
        "A", "A", "A", "A", "Ae", "A", "AE", "C",    "E", "E",   "E", "E", "I",  "I", "I",   "I",
        "D", "N", "O", "O", "O",  "O", "Oe", "",     "",  "U",   "U", "U", "Ue", "Y", "",    "ss",
        "a", "a", "a", "a", "ae", "a", "ae", "c",    "e", "e",   "e", "e", "i",  "i", "i",   "i",
        "",  "n", "o", "o", "o",  "o", "oe", "",     "",  "u",   "u", "u", "ue", "y", "",    "",
    };
    return spellings;
}

bool IsKeptAsciiByte(uchar byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           QByteArrayView("%-.=^_~").contains(char(byte));
}

QString SpellTitleBytes(const QByteArray& ATitle)
{
    QString spelled;
    for (const char c : ATitle) {
        const uchar byte = uchar(c);
        // A space becomes "_", kept ASCII bytes stay, and bytes from 160 take their table text.
        // All other bytes are dropped, including other ASCII punctuation and 128..159. For
        // example, "my title" becomes "my_title", and validation then makes it "My_title".
        if (byte == ' ')
            spelled += QLatin1Char('_');
        else if (IsKeptAsciiByte(byte))
            spelled += QLatin1Char(c);
        else if (byte >= 160)
            spelled += QString::fromLatin1(HighByteSpellings()[byte - 160]);
    }
    return spelled;
}

} // namespace

QString ValidateTopicID(const QString& Value, bool MakeValid, bool ForceCamelCase, bool IsTFSVersioned)
{
    // The cut comes before filtering, so dropped characters can leave the result shorter than the
    // limit.
    const QString text = Value.left(QZMaxTopicIDLength);
    QString result;
    // With camel case, the first kept character is uppercased, and each run of spaces uppercases
    // the next kept one: "my topic" gives "MyTopic". Without it, spaces are simply dropped.
    bool upperNext = MakeValid && ForceCamelCase;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (IsForbiddenTopicIDChar(c))
            continue;
        // Only a "$" at the very first position of the text is dropped, so a "$" following a
        // forbidden first character stays.
        if (i == 0 && c == QLatin1Char('$') && IsTFSVersioned)
            continue;
        if (c == QLatin1Char(' ')) {
            upperNext = upperNext || (MakeValid && ForceCamelCase);
            continue;
        }
        result += upperNext ? c.toUpper() : c;
        upperNext = false;
    }
    // The reserved-name check runs on the Windows-1252 bytes of the filtered ID.
    if (!IsReservedDeviceName(platform::codepage::fromUnicode(result, platform::codepage::kWindows1252)))
        return result;
    return MakeValid ? result + QLatin1Char('x') : QString();
}

QString TopicIDFromTitle(const QString& ATitle)
{
    const QByteArray bytes = platform::codepage::fromUnicode(TrimWhiteSpace(ATitle, true, true),
                                                             platform::codepage::ansiCodePage());
    const QString id = ValidateTopicID(SpellTitleBytes(bytes), true, true, false).left(QZNewTopicIDLength);
    // A title that leaves nothing valid falls back to "Topic".
    return id.isEmpty() ? QStringLiteral("Topic") : id;
}

QString NumberedTopicID(const QString& ABase, int ANumber)
{
    const QString number = QString::number(ANumber);
    // The base is cut to make room for the digits: base "Introduction" with 12 keeps all 12
    // characters and gives "Introduction12", while a 30-character base loses its last two.
    return ABase.left(QZNewTopicIDLength - number.size()) + number;
}
