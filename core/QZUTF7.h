#pragma once

#include <QByteArray>
#include <QString>

// UTF-7 (RFC 2152): "+" opens modified Base64 of UTF-16 code units, "+-" is a plus sign.
QString DecodeUTF7(const QByteArray& ABytes);
