#include "formats/QZGraphicFilters.h"

#include "core/QZStrUtils.h"
#include "formats/QZPictureLimits.h"
#include "gfx/TBitmapGraphic.h"
#include "gfx/TPicture.h"

#include <QFile>
#include <QtEndian>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace {

constexpr quint32 FilterDIBHeaderSize = 40;
constexpr quint32 FilterDIBPlainPixels = 0;

template <typename T> T FilterDIBField(const uchar* dib, int offset)
{
    return qFromLittleEndian<T>(dib + offset);
}

// The plug-in is code of the program's own: the bitmap it returns is as large as its
// header says.
QImage ImageFromPackedDIB(const uchar* dib)
{
    const quint32 headerSize = FilterDIBField<quint32>(dib, 0);
    const qint64 width = FilterDIBField<qint32>(dib, 4);
    const qint64 height = FilterDIBField<qint32>(dib, 8);
    const int bits = FilterDIBField<quint16>(dib, 14);
    if (headerSize < FilterDIBHeaderSize || FilterDIBField<quint32>(dib, 16) != FilterDIBPlainPixels ||
        (bits != 24 && bits != 32) || !IsPictureSizeAllowed(width, std::abs(height)))
        return QImage();
    const uchar* pixels = dib + headerSize + FilterDIBField<quint32>(dib, 32) * 4;
    const qint64 rows = std::abs(height);
    const qint64 stride = (width * bits + 31) / 32 * 4;
    QImage image(int(width), int(rows), bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    for (qint64 y = 0; y < rows; ++y) {
        const uchar* row = pixels + (height > 0 ? rows - 1 - y : y) * stride;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        if (bits == 32) {
            std::memcpy(line, row, size_t(width) * 4);
            continue;
        }
        for (qint64 x = 0; x < width; ++x)
            line[x] = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    }
    return image;
}

bool LoadWithGraphicFilter(const TGraphicFilter& AFilter, TPicture& APicture, const QString& AFileName)
{
    APicture.Clear();
    void* handle = AFilter.Load(QFile::encodeName(AFileName).constData());
    if (!handle)
        return false;
    std::unique_ptr<void, decltype(&std::free)> bitmap(handle, &std::free);
    const QImage image = ImageFromPackedDIB(static_cast<const uchar*>(bitmap.get()));
    if (image.isNull())
        return false;
    // A 32-bit bitmap becomes a PNG picture so that its alpha stays.
    APicture.SetGraphic(image.format() == QImage::Format_ARGB32
                            ? std::make_unique<TBitmapGraphic>(image, ImageToPNG(image))
                            : std::make_unique<TBitmapGraphic>(image));
    return true;
}

} // namespace

TGraphicFilter::TGraphicFilter(void* AModule, TGraphicFilterLoadFunc ALoad, QByteArray AFilterText,
                               QByteArray AExtensions)
    : Module(AModule), Load(ALoad), FilterText(std::move(AFilterText)), Extensions(std::move(AExtensions))
{}

TGraphicFilter::~TGraphicFilter()
{
    if (Module)
        dlclose(Module);
}

std::vector<std::unique_ptr<TGraphicFilter>>& GraphicFilterList()
{
    static std::vector<std::unique_ptr<TGraphicFilter>> list;
    return list;
}

bool LoadPictureWithGraphicFilters(TPicture& APicture, const QString& AFileName)
{
    const QByteArray extension = ExtractFileExtEx(AFileName).toLower().toLocal8Bit() + ';';
    for (const auto& filter : GraphicFilterList()) {
        if (!filter->Load || !filter->Extensions.toLower().contains(extension))
            continue;
        try {
            if (LoadWithGraphicFilter(*filter, APicture, AFileName))
                return true;
        } catch (const std::exception&) {
            // The next entry may read it.
        }
    }
    return false;
}
