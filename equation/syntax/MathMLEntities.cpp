/*
 * Looks up named character references in a compiled-in table by binary search on the name, and
 * gives an entity's one or two code points either as the characters themselves or as numeric
 * references. ReplaceMathMLEntities scans raw XML text and skips CDATA sections. It rewrites each
 * known named reference as numeric references, so an XML parser that reads no DTD can still parse
 * the text.
 */
#include "equation/syntax/MathMLEntities.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// One table row holds a name and its code points; Second is zero when the entity stands for a
// single character.
struct TMathMLEntityRecord
{
    std::string_view Entity;
    char32_t First;
    char32_t Second;
};

// Sorted by name in code-unit order.
constexpr TMathMLEntityRecord EntityRecords[] = {
#include "equation/syntax/tables/MathMLEntities.inc"
};

// The names are ASCII, so a code-unit comparison of the two texts is a byte comparison.
int CompareName(std::string_view AEntity, QStringView AName)
{
    // Compares over the shared prefix; when that is equal, the shorter name sorts first, so "le"
    // comes before "leq".
    const qsizetype length = std::min<qsizetype>(qsizetype(AEntity.size()), AName.size());
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t a = char16_t(static_cast<unsigned char>(AEntity[size_t(i)]));
        const char16_t b = AName[i].unicode();
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (qsizetype(AEntity.size()) == AName.size())
        return 0;
    return qsizetype(AEntity.size()) < AName.size() ? -1 : 1;
}

void AppendReference(QString& AText, char32_t ACode)
{
    // Always writes five hex digits, shifting from 16 down to 0. For 0xC6 the nibbles are 0, 0, 0,
    // C and 6, which gives "&#x000C6;".
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    AText += u"&#x";
    for (int shift = 16; shift >= 0; shift -= 4)
        AText += QChar(Digits[(ACode >> shift) & 0xF]);
    AText += u';';
}

bool IsXmlEntity(QStringView AName)
{
    return AName == u"amp" || AName == u"lt" || AName == u"gt" || AName == u"apos" || AName == u"quot";
}

const TMathMLEntityRecord* FindRecord(QStringView AName)
{
    // lower_bound needs EntityRecords sorted in this same CompareName order. The equality check
    // after it rejects the next larger name when AName itself is absent.
    const auto found = std::lower_bound(std::begin(EntityRecords), std::end(EntityRecords), AName,
                                        [](const TMathMLEntityRecord& ARecord, QStringView AKey) {
                                            return CompareName(ARecord.Entity, AKey) < 0;
                                        });
    if (found == std::end(EntityRecords) || CompareName(found->Entity, AName) != 0)
        return nullptr;
    return found;
}

} // namespace

bool FindEntity(QStringView AName, QString& ADefinition)
{
    const TMathMLEntityRecord* found = FindRecord(AName);
    if (!found)
        return false;
    ADefinition.clear();
    AppendReference(ADefinition, found->First);
    if (found->Second != 0)
        AppendReference(ADefinition, found->Second);
    return true;
}

bool FindEntityCharacters(QStringView AName, QString& ACharacters)
{
    const TMathMLEntityRecord* found = FindRecord(AName);
    if (!found)
        return false;
    // When Second is zero, only the first element is used.
    const char32_t codes[] = {found->First, found->Second};
    ACharacters = QString::fromUcs4(codes, found->Second != 0 ? 2 : 1);
    return true;
}

void ReplaceMathMLEntities(QString& ADocument)
{
    static constexpr QStringView CDataStart = u"<![CDATA[";
    QString result;
    qsizetype copied = 0;
    qsizetype position = 0;
    QString definition;
    while (position < ADocument.size()) {
        const QChar ch = ADocument[position];
        if (ch == u'&') {
            // A '&' with no ';' anywhere after it ends the scan, and the rest of the text is
            // copied unchanged.
            const qsizetype semicolon = ADocument.indexOf(u';', position + 1);
            if (semicolon < 0)
                break;
            const QStringView name = QStringView(ADocument).mid(position + 1, semicolon - position - 1);
            // The five XML entities are left for the XML parser, and an unknown name is skipped as
            // written. For a known name, the text before the '&' is flushed to result, its numeric
            // references are appended, and copied moves past the ';'.
            if (!IsXmlEntity(name) && FindEntity(name, definition)) {
                result += QStringView(ADocument).mid(copied, position - copied);
                result += definition;
                copied = semicolon + 1;
            }
            position = semicolon + 1;
        } else if (ch == u'<' && QStringView(ADocument).mid(position).startsWith(CDataStart)) {
            const qsizetype end = ADocument.indexOf(u"]]>", position + CDataStart.size());
            if (end < 0)
                break;
            position = end + 3;
        } else {
            ++position;
        }
    }
    // When nothing was replaced, ADocument is left untouched and result is discarded.
    if (copied == 0)
        return;
    result += QStringView(ADocument).mid(copied);
    ADocument = result;
}
