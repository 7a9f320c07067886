/*
 * Decodes an ".ipp" file held in memory into a picture by letting a TPIImage read only its image
 * record, then, when asked, reads the hotspot records that follow from the same stream. The
 * composite PaintDIB is copied out and, unless the image is transparent, flattened to 24 bits.
 * Hotspots are gathered in a local vector and moved to the caller only after every step that can
 * throw has passed.
 */
#include "formats/PIImageLoader.h"

#include "core/delphi/MemoryStream.h"
#include "formats/PIImage.h"

#include <QtEndian>

namespace {

std::vector<std::unique_ptr<TPIHotspot>> ReadHotspotRecords(delphi::TStream& AStream)
{
    TValueReader reader(AStream);
    // The count is four little-endian bytes; with 90 bytes left at most 10 records are allowed, so
    // a corrupt count fails before any record is read.
    const qint32 count = qFromLittleEndian<qint32>(reader.ReadBytes(4).constData());
    // No record is shorter than nine bytes.
    if (count < 0 || count > reader.BytesLeft() / 9)
        throw EReadError(QStringLiteral("Invalid record count in image file"));
    std::vector<std::unique_ptr<TPIHotspot>> hotspots;
    for (qint32 i = 0; i < count; ++i) {
        std::unique_ptr<TStreamComponent> component = TComponentRecordReader(AStream, false).ReadRecord();
        auto* hotspot = dynamic_cast<TPIHotspot*>(component.get());
        if (!hotspot)
            throw EReadError(QStringLiteral("Invalid hotspot type cast in ReadImageParamsStream"));
        // Ownership moves to the vector only after the cast succeeded; on a failed cast the
        // unique_ptr still frees the record as the exception unwinds.
        component.release();
        hotspots.emplace_back(hotspot);
    }
    return hotspots;
}

} // namespace

bool LoadScreenshotImagePicture(const QByteArray& AData, QImage& APicture, bool& ATransparent,
                                std::vector<std::unique_ptr<TPIHotspot>>* AHotspots)
{
    try {
        delphi::TMemoryStream stream(AData);
        TPIImage image(1, 1);
        image.LoadFromStream(stream, false, false);
        std::vector<std::unique_ptr<TPIHotspot>> hotspots;
        if (AHotspots)
            hotspots = ReadHotspotRecords(stream);
        ATransparent = image.Transparent();
        if (ATransparent) {
            APicture = image.PaintDIB.DIB().copy();
        } else {
            // The composite's alpha does not take part in a 24-bit picture.
            QImage opaque = image.PaintDIB.DIB().copy();
            opaque.reinterpretAsFormat(QImage::Format_RGB32);
            APicture = opaque.convertToFormat(QImage::Format_RGB888);
        }
        if (AHotspots)
            for (auto& hotspot : hotspots)
                AHotspots->push_back(std::move(hotspot));
        return true;
    } catch (const std::exception&) {
        // Picture callers get an answer, never an exception.
        return false;
    }
}
