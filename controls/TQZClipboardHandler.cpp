/*
 * Stores and reads a byte array under one named clipboard format; with an empty name, every
 * operation fails. Copying rebuilds the clipboard data from every format already there plus the
 * new one, because setMimeData replaces the whole content.
 */
#include "controls/TQZClipboardHandler.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

TQZClipboardHandler::TQZClipboardHandler(const QString& AFormatName) : fFormatName(AFormatName) {}

bool TQZClipboardHandler::CanPaste() const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return !fFormatName.isEmpty() && data && data->hasFormat(fFormatName);
}

bool TQZClipboardHandler::CopyToClipboard(const QByteArray& Str) const
{
    if (fFormatName.isEmpty())
        return false;
    auto* combined = new QMimeData;
    if (const QMimeData* current = QGuiApplication::clipboard()->mimeData()) {
        for (const QString& format : current->formats())
            combined->setData(format, current->data(format));
    }
    combined->setData(fFormatName, Str);
    // The clipboard takes ownership of the new QMimeData.
    QGuiApplication::clipboard()->setMimeData(combined);
    return true;
}

bool TQZClipboardHandler::PasteFromClipboard(QByteArray& Str) const
{
    if (!CanPaste())
        return false;
    Str = QGuiApplication::clipboard()->mimeData()->data(fFormatName);
    return true;
}
