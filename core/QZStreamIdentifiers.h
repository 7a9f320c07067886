#pragma once

#include <QByteArray>
#include <optional>

// The names under which component records store colours and font character sets.
// A value without a name is stored as an integer.

std::optional<QByteArray> ColorToIdent(qint64 AColor);
std::optional<qint64> IdentToColor(const QByteArray& AName);
std::optional<QByteArray> CharsetToIdent(qint64 ACharset);
std::optional<qint64> IdentToCharset(const QByteArray& AName);
