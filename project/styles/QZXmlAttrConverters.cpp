/*
 * Converts between XML attribute text and the project model's values. Dates go through the shared
 * XML date parser and formatter. Keyword attributes are matched without regard to case after
 * conversion to the ANSI code page. CDATA text is escaped so it can't end its section early. Each
 * reader that maps text to an enum falls back to a fixed kind for any word it doesn't know.
 */
#include "project/styles/QZXmlAttrConverters.h"

#include "core/delphi/Exceptions.h"
#include "platform/codepage/CodePage.h"
#include "project/styles/QZStyleValues.h"
#include "project/xml/XmlDateTime.h"

namespace {

// The text is compared as ANSI code-page bytes, the form SameKeyword takes.
bool SameWord(const QString& AText, const char* AKeyword)
{
    return SameKeyword(platform::codepage::fromUnicode(AText, platform::codepage::ansiCodePage()), AKeyword);
}

} // namespace

double XmlStrToDateTime(const QByteArray& AText)
{
    const std::optional<double> value = xml::parseXmlDateTime(QString::fromLatin1(AText));
    if (!value)
        throw EConvertError(
            QStringLiteral("'%1' is not a valid date and time").arg(QString::fromLatin1(AText)));
    return *value;
}

double XmlStrToDateTimeDef(const QByteArray& AText, double ADefault)
{
    // An empty attribute gives the default at once, without calling the parser.
    if (AText.isEmpty())
        return ADefault;
    return xml::parseXmlDateTime(QString::fromLatin1(AText)).value_or(ADefault);
}

double XmlStrToDateTimeZero(const QByteArray& AText)
{
    return XmlStrToDateTimeDef(AText, 0);
}

QByteArray DateTimeToXmlStr(double AValue)
{
    return xml::formatXmlDateTime(AValue).toLatin1();
}

TQZTopicType StrToTopicType(const QString& AText)
{
    if (SameWord(AText, "script"))
        return qztcScript;
    if (SameWord(AText, "weblink"))
        return qztcWebLink;
    // Any other word, empty text included, reads as a plain topic.
    return qztcTopic;
}

TQZStyleSetCSSType StrToCSSType(const QString& AText)
{
    if (SameWord(AText, "para"))
        return cstPara;
    if (SameWord(AText, "text"))
        return cstText;
    return cstUnknown;
}

void CSSTypeToStr(TQZStyleSetCSSType AType, QString& AText)
{
    switch (AType) {
    case cstUnknown:
        AText.clear();
        return;
    case cstPara:
        AText = QStringLiteral("para");
        return;
    case cstText:
        AText = QStringLiteral("text");
        return;
    case cstTable:
    case cstImage:
        return;
    }
}

QString ProjectFileTypeToStr(TQZProjectFileType AType)
{
    return AType == qzpftTopic ? QStringLiteral("topic") : QStringLiteral("baggage");
}

TQZProjectFileType StrToProjectFileType(const QString& AText)
{
    // Every word but "topic" reads as baggage, so an unknown kind is kept as baggage.
    return SameWord(AText, "topic") ? qzpftTopic : qzpftBaggage;
}

QString EscapeCDATA(const QString& AText)
{
    QString result = AText;
    // Only the sequence that closes a CDATA section is changed: "a]]>b" becomes "a]]&gt;b", and
    // UnescapeCDATA turns it back.
    return result.replace(QStringLiteral("]]>"), QStringLiteral("]]&gt;"));
}

bool NeedsCDATA(const QString& AText)
{
    for (const QChar c : AText) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            return true;
    }
    return false;
}

QString UnescapeCDATA(const QString& AText)
{
    QString result = AText;
    return result.replace(QStringLiteral("]]&gt;"), QStringLiteral("]]>"));
}
