#pragma once

#include <QByteArray>

// Re-lays out UTF-8 JSON text without building values: layout 0 compact, 1 human-readable,
// 2 human-readable with identifier member names unquoted (not valid JSON). Text after the
// first value is ignored; the result is empty when nothing was written.
QByteArray FormatJSONText(const QByteArray& json, int layout);
