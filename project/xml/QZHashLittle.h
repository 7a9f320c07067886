#pragma once

#include <QByteArrayView>

// Bob Jenkins' lookup3 hash (its function hashlittle) over the bytes, with the
// given initial value. Stored and compared values depend on it bit for bit.
quint32 HashLittle(QByteArrayView bytes, quint32 initialValue);
