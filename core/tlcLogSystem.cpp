/*
 * Keeps a log as a list of lines in memory, each built from indent spaces, an indent string and
 * the text, with an optional time stamp in front. Every line added or replaced also goes to an
 * attached external list when one is set, and fires the change callback. Log adds new lines; Log2
 * can continue the last one. Formatting errors become logged text instead of escaping. Named logs
 * live in a process-wide map that owns them until released, and the text is saved as
 * CRLF-separated lines in the ANSI code page.
 */
#include "core/tlcLogSystem.h"

#include "core/delphi/DateTime.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/FileStream.h"
#include "platform/codepage/CodePage.h"
#include "platform/user/User.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <cxxabi.h>
#include <map>
#include <memory>

namespace {

// 89 dashes, used as the separator in headers and footers.
const QString kRuleLine(89, QLatin1Char('-'));
// Joins lines in LogText and ends the last one too.
const QString kLineEnd = QStringLiteral("\r\n");
// The operating system hands both names over in buffers of this many characters.
constexpr int kSystemNameLength = 255;

// Header labels follow the user-interface language, as the program's other texts do.
QString UserNameLabel()
{
    return QCoreApplication::translate("tlcLogSystem", "Username:");
}

QString ComputerNameLabel()
{
    return QCoreApplication::translate("tlcLogSystem", "Computername:");
}

QString LogonLabel()
{
    return QCoreApplication::translate("tlcLogSystem", "Windows Logon:");
}

// A function-local static, built on first call; it owns every named log until it is released.
std::map<QString, std::unique_ptr<TtlLOG>>& NamedLogs()
{
    static std::map<QString, std::unique_ptr<TtlLOG>> logs;
    return logs;
}

QString ClassNameOf(const std::exception& E)
{
    // Demangling succeeds only with status 0; otherwise the raw type name is shown.
    const char* mangled = typeid(E).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
}

QString MessageOf(const std::exception& E)
{
    // The library's own exceptions give their message; any other exception gives what() read as
    // UTF-8.
    if (const auto* own = dynamic_cast<const EQZException*>(&E))
        return own->Message();
    return QString::fromUtf8(E.what());
}

} // namespace

TtlLOG::TtlLOG(QObject* AOwner) : QObject(AOwner) {}

void TtlLOG::AddTimed(const QString& AText, bool WithTime)
{
    // The indent is applied first, so a time stamp goes before the indentation.
    const QString line = IndentedLine(AText);
    AddLine(WithTime ? TimeStamped(line) : line);
}

void TtlLOG::Log(const QString& AText, delphi::FormatArgs Params, bool WithTime)
{
    QString text;
    try {
        text = delphi::Format(AText, Params);
    } catch (const EQZException& E) {
        text = QStringLiteral("Exception: ") + E.Message();
    }
    AddTimed(text, WithTime);
}

void TtlLOG::Log(const std::exception* E)
{
    // A null exception logs nothing.
    if (!E)
        return;
    Log(QStringLiteral("Exception: %1  -  %2").arg(ClassNameOf(*E), MessageOf(*E)));
}

void TtlLOG::Log2(const QString& AText, delphi::FormatArgs Params, bool NewLine)
{
    QString text;
    try {
        text = delphi::Format(AText, Params);
    } catch (const EQZException& E) {
        // A format error goes out as a separate new line instead of continuing the last one.
        Log(QStringLiteral("LogException: ") + E.Message());
        return;
    }
    Continue(text, NewLine);
}

void TtlLOG::Continue(const QString& AText, bool NewLine)
{
    // An empty log cannot be continued, so the text starts a new indented line.
    if (NewLine || FLogs.isEmpty()) {
        AddLine(IndentedLine(AText));
        return;
    }
    // Continued text gets a space but no indent; for last line "A" and text "B" the line becomes
    // "A B".
    ReplaceLastLine(FLogs.last() + QLatin1Char(' ') + AText);
}

void TtlLOG::LogLine()
{
    AddLine(kRuleLine);
}

void TtlLOG::LogCR()
{
    AddLine(QString());
}

void TtlLOG::CreateLogHeader(const QString& AName)
{
    Log(kRuleLine);
    Log(AName);
    // Logs a line holding only the time stamp and indentation.
    Log(QString(), true);
    Log(UserNameLabel() + QLatin1Char(' ') + FApplicationUserName);
    // Names are cut to 255 characters.
    Log(ComputerNameLabel() + QLatin1Char(' ') + QSysInfo::machineHostName().left(kSystemNameLength));
    Log(LogonLabel() + QLatin1Char(' ') + platform::user::userName().left(kSystemNameLength));
    Log(kRuleLine);
}

void TtlLOG::CreateLogFooter(const QString& AName)
{
    Log(kRuleLine);
    Log(AName, true);
    Log(kRuleLine);
}

void TtlLOG::IncrementIndent()
{
    FIndentWidth += 2;
}

void TtlLOG::DecrementIndent()
{
    // Steps of two, never going below zero.
    FIndentWidth = std::max(0, FIndentWidth - 2);
}

void TtlLOG::Clear()
{
    // Only FLogs is emptied; an attached list keeps its lines.
    FLogs.clear();
    Changed();
}

void TtlLOG::SaveLogToFile(const QString& AFileName) const
{
    // fmCreate creates the file, replacing any existing content.
    delphi::TFileStream file(AFileName, delphi::fmCreate);
    SaveLogToStream(file);
}

void TtlLOG::SaveLogToStream(delphi::TStream& AStream) const
{
    // Saved as one block encoded in the ANSI code page.
    AStream.WriteBuffer(EncodedText());
}

void TtlLOG::SaveLog(ItlLogSaveProvider& AProvider, const QVariantList& AParams) const
{
    AProvider.SaveLog(*this, AParams);
}

QString TtlLOG::LogText() const
{
    QString text;
    for (const QString& line : FLogs)
        text += line + kLineEnd;
    return text;
}

TtlLOG* TtlLOG::NamedLog(const QString& AName)
{
    // Keys are lowercased, so "Main" and "main" share one log; operator[] inserts an empty slot
    // that is filled on first use.
    std::unique_ptr<TtlLOG>& log = NamedLogs()[AName.toLower()];
    if (!log)
        log = std::make_unique<TtlLOG>();
    return log.get();
}

void TtlLOG::ReleaseNamedLog(const QString& AName)
{
    // Destroys the log; pointers from NamedLog for that name are no longer valid.
    NamedLogs().erase(AName.toLower());
}

QString TtlLOG::IndentedLine(const QString& AText) const
{
    return QString(FIndentWidth, QLatin1Char(' ')) + FIndent + AText;
}

QString TtlLOG::TimeStamped(const QString& ALine)
{
    // Delphi's nn means minutes, giving day.month.year hours:minutes:seconds, then two spaces.
    return delphi::FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), delphi::Now()) +
           QStringLiteral("  ") + ALine;
}

void TtlLOG::AddLine(const QString& ALine)
{
    FLogs.append(ALine);
    if (FAttachedLines)
        FAttachedLines->append(ALine);
    Changed();
}

void TtlLOG::ReplaceLastLine(const QString& ALine)
{
    // FLogs must not be empty here; Continue ensures that before calling.
    FLogs.last() = ALine;
    // The attached list's last line is overwritten whatever it holds, as long as the list has one.
    if (FAttachedLines && !FAttachedLines->isEmpty())
        FAttachedLines->last() = ALine;
    Changed();
}

void TtlLOG::Changed()
{
    // Runs after every added, replaced or cleared line, when a handler is set.
    if (FOnLogChanged)
        FOnLogChanged(this);
}

QByteArray TtlLOG::EncodedText() const
{
    return platform::codepage::fromUnicode(LogText(), platform::codepage::ansiCodePage());
}
