#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Console output as text: UTF-8, where a byte is no part of a valid sequence it counts as
// Windows-1252 (older tools write their code page).
QString DecodeConsoleText(QByteArrayView ABytes);

// Splits a console's output at carriage returns and line feeds as it arrives. Only the
// unfinished tail is kept between chunks, as bytes, so nothing is decoded twice; a tail that
// grows past MaxLineBytes is given out as a line as it stands.
class TConsoleLineSplitter
{
public:
    static constexpr qsizetype MaxLineBytes = 1024 * 1024;

    explicit TConsoleLineSplitter(const QString& APrompt);

    // Appends the lines that the chunk completes to ALines; empty lines are dropped.
    void Add(QByteArrayView AChunk, QStringList& ALines);
    // The unfinished line.
    QString Tail() const { return DecodeConsoleText(FTail); }
    bool HasTail() const { return !FTail.isEmpty(); }
    // The last line given out or the unfinished one ends with the prompt.
    bool AtPrompt() const { return FAtPrompt; }
    void ClearPrompt() { FAtPrompt = false; }
    // The last line: the unfinished one when there is one, else the last given out.
    QString LastLine() const { return FTail.isEmpty() ? FLastLine : Tail(); }

private:
    void Emit(QByteArrayView ALine, QStringList& ALines);
    bool EndsWithPrompt(QByteArrayView ABytes) const;

    QByteArray FPrompt;
    QByteArray FTail;
    QString FLastLine;
    bool FAtPrompt = false;
};
