#pragma once

#include <QByteArray>
#include <optional>

// What one gzip stream may inflate to unless the caller allows less.
constexpr qint64 QZMaxGZipInflatedSize = 64 * 1024 * 1024;

// The bytes of one gzip member (deflate with the gzip wrapper). None when the data is no
// gzip stream, ends early, is damaged or would inflate to more than AMaxSize bytes.
std::optional<QByteArray> InflateGZip(const QByteArray& AData, qint64 AMaxSize = QZMaxGZipInflatedSize);
