/*
 * Reads the application clipboard, either as raw MIME data or as plain text when a text format is
 * present.
 */
#include "equation/syntax/MathClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

const QMimeData* MathClipboardData()
{
    return QGuiApplication::clipboard()->mimeData();
}

QString MathClipboardText()
{
    const QMimeData* data = MathClipboardData();
    return data && data->hasText() ? data->text() : QString();
}
