#pragma once

#include <QByteArray>
#include <QString>

// Copies and pastes stream data under a private clipboard format; copying keeps the other
// formats already on the clipboard.
class TQZClipboardHandler
{
public:
    explicit TQZClipboardHandler(const QString& AFormatName = QString());

    QString FormatName() const { return fFormatName; }
    void SetFormatName(const QString& Value) { fFormatName = Value; }

    bool CanPaste() const;
    bool CopyToClipboard(const QByteArray& Str) const;
    // False, leaving Str as it was, when the clipboard holds nothing in the format.
    bool PasteFromClipboard(QByteArray& Str) const;

private:
    QString fFormatName;
};
