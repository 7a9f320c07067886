/*
 * Resolves project variable names to text. A defined variable is used first; otherwise a fixed set
 * of built-in names is read from the PROJECT admin keys, the project file name or the current date
 * and time. Dates in the project's locale come from Qt, and the format settings take over when the
 * locale is unknown or the text is too long. DoMergeProjectVariables expands the variable
 * references in a text through the variables collection.
 */
#include "project/model/QZProjectDescriptor.h"

#include "core/QZLanguages.h"
#include "core/QZStrUtils.h"
#include "core/delphi/DateTime.h"
#include "core/uQZCommonText.h"
#include "project/model/QZVariableExpansion.h"

#include <QDate>
#include <QLocale>
#include <optional>

namespace {

const QString kProject = QStringLiteral("PROJECT");

// The capacity the platform's date call writes into; a longer result counts as its failure.
constexpr qsizetype kLocaleDateCapacity = 256;

// Today in the language of the project's locale; none when the locale is unknown
// or the text does not fit the capacity.
std::optional<QString> FormatLocaleDate(quint32 ALCID, const std::optional<QString>& APicture)
{
    // An LCID with no language code gives no result, and the caller falls back to its own
    // formatting.
    const QString code = LCIDToLanguageCode(ALCID);
    if (code.isEmpty())
        return std::nullopt;
    const QLocale locale(code);
    const QDate today = QDate::currentDate();
    const QString text =
        APicture ? locale.toString(today, *APicture) : locale.toString(today, QLocale::LongFormat);
    if (text.size() >= kLocaleDateCapacity)
        return std::nullopt;
    return text;
}

QString BaseFileName(const QString& AFileName)
{
    QString name = ExtractFileNameEx(AFileName);
    // Chops as many characters as ExtractFileExtEx reports for the extension off the end of the
    // bare file name.
    name.chop(ExtractFileExtEx(name).size());
    return name;
}

} // namespace

QString TQZProjectDescriptor::GetVariableValue(const QString& AName, const QString& ADefault) const
{
    // The two-argument form takes the invariant format settings for the DATE, TIME and NOW
    // patterns.
    return GetVariableValue(AName, ADefault, delphi::InvariantFormatSettings());
}

QString TQZProjectDescriptor::GetVariableValue(const QString& AName, const QString& ADefault,
                                               const delphi::TFormatSettings& AFormatSettings) const
{
    // A defined variable hides a built-in name of the same spelling.
    if (const TQZVariableItem* variable = FindVariable(AName))
        return variable->Value();
    // Text keys fall back to a single space when unset; XMLLANG falls back to an empty string.
    const QString blank = QStringLiteral(" ");
    const auto config = [this](const char* AKey, const QString& ADefaultValue) {
        return GetAdminKey(kProject, QLatin1String(AKey), ADefaultValue);
    };
    const auto is = [&AName](const char* ABuiltIn) {
        return IsSameText(AName, QLatin1String(ABuiltIn));
    };
    const auto now = [](const QString& APattern) {
        return delphi::FormatDateTime(APattern, delphi::Now());
    };

    if (is("XMLLANG"))
        return config("LCID", QString());
    if (is("TITLE"))
        return config("TITLE", blank);
    if (is("AUTHOR"))
        return config("AUTHOR", blank);
    if (is("SUMMARY"))
        return config("SUMMARY", blank);
    if (is("COPYRIGHT"))
        return config("COPYRIGHT", blank);
    if (is("VERSION_MAJOR"))
        return config("VERSIONMAJOR", blank);
    if (is("VERSION_MINOR"))
        return config("VERSIONMINOR", blank);
    if (is("VERSION_BUILD"))
        return config("VERSIONBUILD", blank);
    if (is("VERSION"))
        return ProjectVersionText();
    if (is("SELF"))
        return BaseFileName(ProjectName());
    if (is("SELFFULLNAME"))
        return ProjectName();
    if (is("DATE"))
        return now(AFormatSettings.ShortDateFormat);
    // Uses the long date format of the settings when the locale gives no text.
    if (is("DATELONG"))
        return FormatLocaleDate(ProjectLCID(), std::nullopt).value_or(now(AFormatSettings.LongDateFormat));
    // DATE and DATELONG are exact matches checked above, so only names that start with DATE( reach
    // here.
    if (IsSameText(AName.left(5), QLatin1String("DATE("))) {
        // Drops the five-character prefix and the last character: "DATE(dd.MM.yyyy)" has 16
        // characters, so mid(5, 10) gives "dd.MM.yyyy"; a bare "DATE(" gives an empty picture.
        const QString picture = AName.mid(5, std::max<qsizetype>(0, AName.size() - 6));
        return FormatLocaleDate(ProjectLCID(), picture).value_or(now(picture));
    }
    if (is("TIME"))
        return now(AFormatSettings.ShortTimeFormat);
    if (is("TIMELONG"))
        return now(AFormatSettings.LongTimeFormat);
    if (is("NOW"))
        return now(AFormatSettings.ShortDateFormat + QStringLiteral(", ") + AFormatSettings.ShortTimeFormat);
    // Same trim as DATE(: "NOW(hh:nn)" has 10 characters and mid(4, 5) gives "hh:nn", which goes
    // to FormatDateTime with no locale lookup.
    if (IsSameText(AName.left(4), QLatin1String("NOW(")))
        return now(AName.mid(4, std::max<qsizetype>(0, AName.size() - 5)));
    if (is("YEAR"))
        return now(QStringLiteral("YYYY"));
    if (is("MONTHNAME"))
        return now(QStringLiteral("mmmm"));
    // Any other name returns ADefault.
    return ADefault;
}

QString TQZProjectDescriptor::ProjectVersionText() const
{
    QString version = GetAdminKey(kProject, QStringLiteral("VERSIONMAJOR"), QString());
    // Minor and build are added with a dot only when set: major "2", an empty minor and build "7"
    // give "2.7".
    for (const QString& name : {QStringLiteral("VERSIONMINOR"), QStringLiteral("VERSIONBUILD")}) {
        const QString part = GetAdminKey(kProject, name, QString());
        if (!part.isEmpty())
            version += QLatin1Char('.') + part;
    }
    return version;
}

quint32 TQZProjectDescriptor::ProjectLCID() const
{
    // A project with no LCID key is treated as en-US.
    return LanguageCodeToLCID(GetAdminKey(kProject, QStringLiteral("LCID"), QStringLiteral("en-US")));
}

QString TQZProjectDescriptor::DoMergeProjectVariables(const QString& AText, int ALevel) const
{
    const TQZVariableExpansion expansion(
        [this](const QString& AReference) { return FVariables->ValueOf(AReference); });
    return expansion.Expand(AText, ALevel);
}
