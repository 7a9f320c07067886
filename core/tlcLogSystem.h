#pragma once

#include "core/QZBoundHandler.h"
#include "core/delphi/Format.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <concepts>
#include <exception>

namespace delphi {
class TStream;
}

class TtlLOG;

// Decides where and how a whole log is kept; the log only hands itself over.
class ItlLogSaveProvider
{
public:
    virtual ~ItlLogSaveProvider() = default;
    virtual void SaveLog(const TtlLOG& ALog, const QVariantList& AParams) = 0;
};

// An in-memory text log: indented lines, optional time stamps, header and footer
// blocks, and an optional mirror list (e.g. the lines of a memo on screen).
class TtlLOG : public QObject
{
public:
    using TNotifyEvent = TQZBoundHandler<void(TtlLOG* Sender)>;

    explicit TtlLOG(QObject* AOwner = nullptr);

    // The flag overloads are templates so that Log(text, {5}) reaches the
    // Params overload instead of turning 5 into a flag.
    void Log(const QString& AText) { AddTimed(AText, false); }
    template <std::same_as<bool> B> void Log(const QString& AText, B WithTime) { AddTimed(AText, WithTime); }
    void Log(const QString& AText, delphi::FormatArgs Params, bool WithTime = false);
    void Log(const std::exception* E);
    void Log2(const QString& AText) { Continue(AText, false); }
    template <std::same_as<bool> B> void Log2(const QString& AText, B NewLine) { Continue(AText, NewLine); }
    void Log2(const QString& AText, delphi::FormatArgs Params, bool NewLine = false);
    void LogLine();
    void LogCR();

    void CreateLogHeader(const QString& AName);
    void CreateLogFooter(const QString& AName);

    void IncrementIndent();
    void DecrementIndent();

    void Clear();
    void ClearLog() { Clear(); }

    void SaveLogToFile(const QString& AFileName) const;
    void SaveLogToStream(delphi::TStream& AStream) const;
    void SaveLog(ItlLogSaveProvider& AProvider, const QVariantList& AParams) const;

    // ALines is not owned; the caller keeps it alive while attached.
    void AttachToLines(QStringList* ALines) { FAttachedLines = ALines; }
    void DetachFromLines() { FAttachedLines = nullptr; }

    const QStringList& LogList() const { return FLogs; }
    QString LogText() const;
    QString ToString() const { return LogText(); }

    QString ApplicationUserName() const { return FApplicationUserName; }
    void SetApplicationUserName(const QString& AValue) { FApplicationUserName = AValue; }
    QString Indent() const { return FIndent; }
    void SetIndent(const QString& AValue) { FIndent = AValue; }
    int IndentWidth() const { return FIndentWidth; }
    void SetIndentWidth(int AValue) { FIndentWidth = AValue; }
    void SetOnLogChanged(TNotifyEvent AEvent) { FOnLogChanged = std::move(AEvent); }

    // One process-wide log per name (letter case ignored), created on first use.
    static TtlLOG* NamedLog(const QString& AName);
    static void ReleaseNamedLog(const QString& AName);

private:
    void AddTimed(const QString& AText, bool WithTime);
    void Continue(const QString& AText, bool NewLine);
    QString IndentedLine(const QString& AText) const;
    static QString TimeStamped(const QString& ALine);
    void AddLine(const QString& ALine);
    void ReplaceLastLine(const QString& ALine);
    void Changed();
    QByteArray EncodedText() const;

    QStringList FLogs;
    QString FApplicationUserName;
    QString FIndent;
    int FIndentWidth = 0;
    TNotifyEvent FOnLogChanged;
    QStringList* FAttachedLines = nullptr;
};
