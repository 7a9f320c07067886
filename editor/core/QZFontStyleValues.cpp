/*
 * Converts a text style's values to what the font dialog shows and back: character spacing, font
 * size text, a font's script list and vertical alignment names. Each function stands alone and
 * keeps no state.
 */
#include "editor/core/QZFontStyleValues.h"

#include "core/QZCharsets.h"
#include "topic/QZRVUnits.h"

#include <algorithm>

namespace {

constexpr int kDefaultFontSize = 10;
constexpr int kMinimumFontSize = 1;
constexpr int kMaximumFontSize = 100;
constexpr int kMacCharset = 77;

} // namespace

TQZCharSpacing CharSpacingToDialog(int ACharSpacing)
{
    // Negative spacing is condensed and keeps its magnitude in document units; positive spacing is
    // expanded and shown in pixels; zero gives csmNormal with value 0.
    if (ACharSpacing < 0)
        return {csmCondensed, -ACharSpacing};
    if (ACharSpacing > 0)
        return {csmExpanded, RVUnitsToPixels(ACharSpacing)};
    return {};
}

int DialogToCharSpacing(const TQZCharSpacing& ASpacing)
{
    switch (ASpacing.Mode) {
    case csmCondensed:
        return -ASpacing.Value;
    case csmExpanded:
        return PixelsToRVUnits(ASpacing.Value);
    case csmNormal:
        break;
    }
    return 0;
}

int FontSizeFromText(const QString& AText)
{
    bool isNumber = false;
    // toInt fails on empty or non-numeric text, so "" and "abc" both give 10; " 12 " gives 12
    // after trimming.
    const int size = AText.trimmed().toInt(&isNumber);
    return isNumber ? size : kDefaultFontSize;
}

QString ClampedFontSizeText(const QString& AText)
{
    if (AText.isEmpty())
        return AText;
    // Text that is not a number parses as 10, which is inside the range, so "abc" comes back
    // unchanged; "0" becomes "1" and "250" becomes "100".
    const int size = FontSizeFromText(AText);
    if (size < kMinimumFontSize)
        return QString::number(kMinimumFontSize);
    if (size > kMaximumFontSize)
        return QString::number(kMaximumFontSize);
    return AText;
}

QList<TQZCharsetScript> FontScripts(const QList<int>& AWritingSystems)
{
    QList<TQZCharsetScript> scripts;
    for (const int writingSystem : AWritingSystems) {
        for (const TQZCharsetScript& script : WritingSystemScripts(writingSystem)) {
            // Each character set keeps the first script that brought it, following the order of
            // the writing systems.
            const bool known =
                std::any_of(scripts.begin(), scripts.end(), [&script](const TQZCharsetScript& AOther) {
                    return AOther.Charset == script.Charset;
                });
            if (!known && script.Charset != kMacCharset)
                scripts.append(script);
        }
    }
    // std::sort is not stable, so names that are equal without regard to case come in no fixed
    // order.
    std::sort(scripts.begin(), scripts.end(),
              [](const TQZCharsetScript& ALeft, const TQZCharsetScript& ARight) {
                  return ALeft.Name.compare(ARight.Name, Qt::CaseInsensitive) < 0;
              });
    const bool hasDefault = std::any_of(scripts.begin(), scripts.end(), [](const TQZCharsetScript& AScript) {
        return AScript.Charset == kDefaultCharset;
    });
    // Prepended after sorting so the default entry stays first.
    if (!hasDefault)
        scripts.prepend({QStringLiteral("(Default Charset)"), kDefaultCharset});
    return scripts;
}

QStringList VAlignNames()
{
    return {QStringLiteral("Baseline"), QStringLiteral("Top"), QStringLiteral("Middle"),
            QStringLiteral("Bottom")};
}

QString VAlignName(rv::TRVVAlign AVAlign)
{
    switch (AVAlign) {
    case rv::rvvaAbsTop:
        return QStringLiteral("Top");
    case rv::rvvaAbsMiddle:
        return QStringLiteral("Middle");
    case rv::rvvaAbsBottom:
        return QStringLiteral("Bottom");
    case rv::rvvaLeft:
    case rv::rvvaRight:
        // VAlignFromName maps this empty name, like any unknown name, to rvvaBaseline.
        return QString();
    default:
        return QStringLiteral("Baseline");
    }
}

rv::TRVVAlign VAlignFromName(const QString& AName)
{
    if (AName == QLatin1String("Top"))
        return rv::rvvaAbsTop;
    if (AName == QLatin1String("Middle"))
        return rv::rvvaAbsMiddle;
    if (AName == QLatin1String("Bottom"))
        return rv::rvvaAbsBottom;
    return rv::rvvaBaseline;
}
