#include "formats/QZMetafilePlaceholder.h"

#include <QPainter>
#include <QtEndian>
#include <cmath>

namespace {

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr quint32 kEmfHeaderType = 1;
constexpr quint32 kEmfSignature = 0x464D4520;
constexpr double kHundredthMillimetresPerInch = 2540;

// Header fields are little-endian whatever the machine.
template <typename T> T At(const QByteArray& data, int offset)
{
    return qFromLittleEndian<T>(data.constData() + offset);
}

// The placeable header: key, handle, bounds (left, top, right, bottom) and units per inch.
QSize PlaceableSize(const QByteArray& data)
{
    if (data.size() < 22 || quint32(At<qint32>(data, 0)) != kPlaceableKey)
        return QSize();
    const int unitsPerInch = quint16(At<qint16>(data, 14));
    if (unitsPerInch == 0)
        return QSize();
    const int width = std::abs(At<qint16>(data, 10) - At<qint16>(data, 6));
    const int height = std::abs(At<qint16>(data, 12) - At<qint16>(data, 8));
    return QSize(int(std::lround(width * 96.0 / unitsPerInch)),
                 int(std::lround(height * 96.0 / unitsPerInch)));
}

// The EMF header's frame, in hundredths of a millimetre.
QSize EmfSize(const QByteArray& data)
{
    if (data.size() < 44 || quint32(At<qint32>(data, 0)) != kEmfHeaderType ||
        quint32(At<qint32>(data, 40)) != kEmfSignature)
        return QSize();
    const auto pixels = [](qint64 from, qint64 to) {
        return int(std::lround(double(std::abs(to - from)) * 96.0 / kHundredthMillimetresPerInch));
    };
    return QSize(pixels(At<qint32>(data, 24), At<qint32>(data, 32)),
                 pixels(At<qint32>(data, 28), At<qint32>(data, 36)));
}

} // namespace

QSize TQZMetafilePlaceholder::HeaderSize(const QByteArray& AData)
{
    const QSize placeable = PlaceableSize(AData);
    return placeable.isValid() ? placeable : EmfSize(AData);
}

bool TQZMetafilePlaceholder::LoadFromData(const QByteArray& AData)
{
    const QSize size = HeaderSize(AData);
    FSize = size.isEmpty() ? QSize() : size;
    return !FSize.isEmpty();
}

void TQZMetafilePlaceholder::Draw(QPainter& ACanvas, const QRectF& ARect) const
{
    ACanvas.save();
    ACanvas.fillRect(ARect, QColor(0xF0, 0xF0, 0xF0));
    ACanvas.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    ACanvas.drawRect(ARect.adjusted(0, 0, -1, -1));
    ACanvas.drawLine(ARect.topLeft(), ARect.bottomRight());
    ACanvas.drawLine(ARect.topRight(), ARect.bottomLeft());
    ACanvas.restore();
}
