#pragma once

#include <QByteArray>
#include <zip.h>

// An archive image in memory that libzip reads and writes back. Writes always
// produce a whole new image: libzip 1.7's own buffer source frees memory it does
// not own when it writes by cloning the unchanged start of an image.
class TQZZipMemorySource
{
public:
    explicit TQZZipMemorySource(QByteArray AImage);
    ~TQZZipMemorySource();
    TQZZipMemorySource(const TQZZipMemorySource&) = delete;
    TQZZipMemorySource& operator=(const TQZZipMemorySource&) = delete;

    // A libzip source over this image; the caller (or the archive opened on it) owns it.
    zip_source_t* CreateSource(zip_error_t* AError);
    // The image the last committed write produced; empty when libzip removed the archive.
    QByteArray Image() const { return FImage; }

private:
    static zip_int64_t Callback(void* AState, void* AData, zip_uint64_t ALength, zip_source_cmd_t ACommand);
    zip_int64_t Handle(void* AData, zip_uint64_t ALength, zip_source_cmd_t ACommand);
    zip_int64_t Seek(void* AData, zip_uint64_t ALength, qint64 ASize, qint64& APosition);

    QByteArray FImage;
    QByteArray FWritten;
    qint64 FReadPosition = 0;
    qint64 FWritePosition = 0;
    zip_error_t FError;
};
