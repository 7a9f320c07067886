/*
 * Serves libzip a zip source that reads from an in-memory image and writes into a separate buffer.
 * libzip calls the static Callback with this object as its state, and Handle answers each command.
 * Reads and writes keep their own positions. Written bytes replace the image only on commit, and a
 * rollback drops them, so a failed write leaves the image as it was.
 */
#include "project/store/QZZipMemorySource.h"

#include <cstring>
#include <ctime>

TQZZipMemorySource::TQZZipMemorySource(QByteArray AImage) : FImage(std::move(AImage))
{
    zip_error_init(&FError);
}

TQZZipMemorySource::~TQZZipMemorySource()
{
    zip_error_fini(&FError);
}

zip_source_t* TQZZipMemorySource::CreateSource(zip_error_t* AError)
{
    // The source keeps this pointer, so this object must outlive it.
    return zip_source_function_create(&TQZZipMemorySource::Callback, this, AError);
}

zip_int64_t TQZZipMemorySource::Callback(void* AState, void* AData, zip_uint64_t ALength,
                                         zip_source_cmd_t ACommand)
{
    return static_cast<TQZZipMemorySource*>(AState)->Handle(AData, ALength, ACommand);
}

zip_int64_t TQZZipMemorySource::Seek(void* AData, zip_uint64_t ALength, qint64 ASize, qint64& APosition)
{
    // AData holds libzip's seek arguments, and the new offset is checked against ASize. An offset
    // outside that range fails, with FError set and the position unchanged.
    const zip_int64_t position =
        zip_source_seek_compute_offset(zip_uint64_t(APosition), zip_uint64_t(ASize), AData, ALength, &FError);
    if (position < 0)
        return -1;
    APosition = position;
    return 0;
}

zip_int64_t TQZZipMemorySource::Handle(void* AData, zip_uint64_t ALength, zip_source_cmd_t ACommand)
{
    switch (ACommand) {
    case ZIP_SOURCE_SUPPORTS:
        // Write commands are announced so libzip can write the archive back into this same source;
        // -1 ends the list.
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
            ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_BEGIN_WRITE,
            ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE,
            ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, ZIP_SOURCE_SUPPORTS, zip_source_cmd_t(-1));
    case ZIP_SOURCE_OPEN:
        FReadPosition = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Reads are clamped to the bytes left. With 100 bytes at position 90, a request for 64
        // copies 10, and the next read returns 0 as the end of data.
        const qint64 count = qMin(qint64(ALength), FImage.size() - FReadPosition);
        if (count <= 0)
            return 0;
        std::memcpy(AData, FImage.constData() + FReadPosition, size_t(count));
        FReadPosition += count;
        return count;
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(AData);
        zip_stat_init(stat);
        stat->size = zip_uint64_t(FImage.size());
        stat->mtime = std::time(nullptr);
        stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&FError, AData, ALength);
    case ZIP_SOURCE_SEEK:
        return Seek(AData, ALength, FImage.size(), FReadPosition);
    case ZIP_SOURCE_TELL:
        return FReadPosition;
    case ZIP_SOURCE_BEGIN_WRITE:
        FWritten = QByteArray();
        FWritten.reserve(FImage.size() + 1024 * 1024);
        FWritePosition = 0;
        return 0;
    case ZIP_SOURCE_WRITE: {
        // After a SEEK_WRITE, a write may land inside the buffer and overwrite it; the buffer
        // grows only when a write passes its end. For example, size 500, position 480 and length
        // 40 give 520.
        const qint64 end = FWritePosition + qint64(ALength);
        if (end > FWritten.size())
            FWritten.resize(end);
        std::memcpy(FWritten.data() + FWritePosition, AData, size_t(ALength));
        FWritePosition = end;
        return zip_int64_t(ALength);
    }
    case ZIP_SOURCE_SEEK_WRITE:
        return Seek(AData, ALength, FWritten.size(), FWritePosition);
    case ZIP_SOURCE_TELL_WRITE:
        return FWritePosition;
    case ZIP_SOURCE_COMMIT_WRITE:
        FImage = std::move(FWritten);
        FWritten = QByteArray();
        return 0;
    case ZIP_SOURCE_ROLLBACK_WRITE:
        FWritten = QByteArray();
        return 0;
    case ZIP_SOURCE_REMOVE:
        FImage.clear();
        return 0;
    default:
        // An unknown command is reported as unsupported, and libzip fetches that error through
        // ZIP_SOURCE_ERROR.
        zip_error_set(&FError, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}
