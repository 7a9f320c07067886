#include "topic/QZRVMathDocObject.h"

#include "richtext/model/RVData.h"

#include <QStringList>

namespace {

const QString FontNameKey = QStringLiteral("FontName");
const QString FontSizeKey = QStringLiteral("FontSizeDouble");
const QString TextColorKey = QStringLiteral("TextColor");

} // namespace

rv::TRVDocObject TRVMathDocObject::ToDocObject() const
{
    // The string has a trailing newline, so reading it back yields an empty last line, which
    // matches no key.
    const QString text = QStringLiteral("%1=%2\n%3=%4\n%5=%6\n")
                             .arg(FontNameKey, FontName, FontSizeKey)
                             .arg(FontSizeDouble)
                             .arg(TextColorKey)
                             .arg(TextColor);
    return {QString::fromLatin1(ClassName), text.toUtf8()};
}

std::optional<TRVMathDocObject> TRVMathDocObject::Find(const rv::TCustomRVData& AData)
{
    for (const rv::TRVDocObject& object : AData.DocObjects()) {
        if (object.ClassName != QLatin1String(ClassName))
            continue;
        TRVMathDocObject result;
        for (const QString& line : QString::fromUtf8(object.Data).split(QLatin1Char('\n'))) {
            // Only the first '=' splits a line, so a value that holds '=' stays whole. A line
            // without '=' becomes a key with an empty value.
            const QString key = line.section(QLatin1Char('='), 0, 0);
            const QString value = line.section(QLatin1Char('='), 1);
            // Unknown keys are ignored, and absent keys keep the struct's defaults. Size and
            // colour come from toInt, so text that is not a number reads as 0.
            if (key == FontNameKey)
                result.FontName = value;
            else if (key == FontSizeKey)
                result.FontSizeDouble = value.toInt();
            else if (key == TextColorKey)
                result.TextColor = value.toInt();
        }
        // Objects after the first match are never examined.
        return result;
    }
    return std::nullopt;
}
