/*
 * Produces the textual forms of an object item: a readable description of a link list built from
 * its DATA values, a plain-text form, HTML and RTF of its caption, and an outline path with its
 * SVG text. Most forms use the caption Text. Equations are drawn into the path by the equation
 * engine instead of using a font.
 */
#include "topic/QZLink.h"

#include "core/delphi/DateTime.h"
#include "core/delphi/FloatText.h"
#include "richtext/model/RVExport.h"
#include "richtext/model/RVStyle.h"
#include "topic/QZMathEquation.h"
#include "topic/QZSVGPathText.h"

#include <QFontMetrics>
#include <cmath>

namespace {

constexpr int DefaultChangedDays = 14;
// Equations are recorded with their baseline this far down, so that tall formulas stay
// below the top.
constexpr int EquationPathBaseline = 200;

} // namespace

QString TQZLink::GetLinklistText() const
{
    QString text = QStringLiteral("Link list to");
    // A DATEFORMAT above 0 adds the date note. INLINE "1" keeps the description on one line with a
    // space; otherwise it breaks with CRLF.
    if (delphi::StrToIntDef(DataValue(QStringLiteral("DATEFORMAT")), 0) > 0)
        text += QStringLiteral(" (changed date added)");
    text += DataValue(QStringLiteral("INLINE")) == QLatin1String("1") ? QStringLiteral(" ")
                                                                      : QStringLiteral("\r\n");
    // An absent or non-numeric TYPE reads 0, meaning sibling topics; an unknown type adds nothing
    // after the separator.
    switch (delphi::StrToIntDef(DataValue(QStringLiteral("TYPE")), 0)) {
    case 0:
        text += QStringLiteral("sibling topics in this chapter");
        break;
    case 1:
        text += QStringLiteral("child topics in this chapter, %1 levels")
                    .arg(delphi::StrToIntDef(DataValue(QStringLiteral("VALUE")), 1));
        break;
    case 2:
        text += QStringLiteral("anchors in this topic");
        break;
    case 3:
        text += QStringLiteral("topics changed within last %1 days")
                    .arg(delphi::StrToIntDef(DataValue(QStringLiteral("VALUE")), DefaultChangedDays));
        break;
    case 4: {
        // floor drops the time of day. Without VALUE_FROM and VALUE_TO the range runs from 14 days
        // ago to today, e.g. today 45000 gives from 44986.
        const double today = std::floor(delphi::Date());
        const double from =
            delphi::StrToIntDef(DataValue(QStringLiteral("VALUE_FROM")), int(today) - DefaultChangedDays);
        const double to = delphi::StrToIntDef(DataValue(QStringLiteral("VALUE_TO")), int(today));
        text += QStringLiteral("topics changed between %1 and %2")
                    .arg(delphi::DateTimeToStr(from), delphi::DateTimeToStr(to));
        break;
    }
    default:
        break;
    }
    if (DataValue(QStringLiteral("EXCLUDESELF")) == QLatin1String("1"))
        text += QStringLiteral(", excluding this topic");
    return text;
}

QString TQZLink::AsText(int, bool textOnly) const
{
    // Anchors, ifdefs and comments contribute no text at all.
    if (fObjectType == otAnchor || fObjectType == otIfdef || fObjectType == otComment)
        return QString();
    // The caption wins when present; with textOnly it is returned even when empty, so no
    // placeholder appears.
    if (!Text.isEmpty() || textOnly)
        return Text;
    if (fObjectType == otPicture)
        return QStringLiteral("[PICTURE %1]").arg(CurrentPictureFile());
    if (fObjectType == otVideo)
        return QStringLiteral("[VIDEO %1]").arg(DataValue(QStringLiteral("MOVIE")));
    return QStringLiteral("[OBJECT]");
}

// Pages are UTF-8: every character of the caption stays.
QString TQZLink::AsHTML(rv::TRVHTMLSaveContext&) const
{
    return Text.toHtmlEscaped();
}

QByteArray TQZLink::AsRTF(rv::TRVRTFSaveContext&) const
{
    return rv::RTFEscapeText(Text);
}

QString TQZLink::ConvertToPath(int ADpi, QPainterPath& APath)
{
    APath = QPainterPath();
    // A non-positive resolution falls back to 96.
    const int resolution = ADpi > 0 ? ADpi : 96;
    if (fObjectType == otMathObject) {
        APath = mathEquation()->AsPath(0, EquationPathBaseline, resolution);
        return SVGPathText(APath);
    }
    const int styleNo = TextStyleNo();
    // The style number is used only when it indexes an existing text style; otherwise a default
    // font is used.
    const bool styled = RVStyle && styleNo >= 0 && styleNo < RVStyle->TextStyles().Count();
    const QFont font = styled ? RVStyle->CreateFont(styleNo, resolution) : QFont();
    // The text is placed at the font's ascent so that its top lies at y 0.
    APath.addText(0, QFontMetrics(font).ascent(), font, Text);
    return SVGPathText(APath);
}
