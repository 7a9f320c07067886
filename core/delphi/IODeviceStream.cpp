/*
 * Adapts an open Qt device to the stream interface. Reads and writes pass straight to the device,
 * and seeks resolve their origin against the device's position and size. Resizing works only for
 * file and buffer devices.
 */
#include "core/delphi/IODeviceStream.h"

#include <QBuffer>
#include <QFileDevice>

namespace delphi {

// Borrowing form: only a pointer is kept, so the device must outlive the stream.
TIODeviceStream::TIODeviceStream(QIODevice& device) : FDevice(&device) {}

// FOwned is declared before FDevice, so it is moved in first and get() sees the owned device.
TIODeviceStream::TIODeviceStream(std::unique_ptr<QIODevice> device)
    : FOwned(std::move(device)), FDevice(FOwned.get())
{}

TIODeviceStream::~TIODeviceStream() = default;

qint64 TIODeviceStream::Read(void* buffer, qint64 count)
{
    if (count <= 0 || !FDevice->isReadable())
        return 0;
    // A device error of -1 becomes 0, so callers see it as no bytes moved.
    return std::max(FDevice->read(static_cast<char*>(buffer), count), qint64(0));
}

qint64 TIODeviceStream::Write(const void* buffer, qint64 count)
{
    if (count <= 0 || !FDevice->isWritable())
        return 0;
    return std::max(FDevice->write(static_cast<const char*>(buffer), count), qint64(0));
}

qint64 TIODeviceStream::Seek(qint64 offset, TSeekOrigin origin)
{
    qint64 target = offset;
    if (origin == TSeekOrigin::Current)
        target += FDevice->pos();
    else if (origin == TSeekOrigin::End)
        target += FDevice->size();
    // Asking for the current position succeeds even on a sequential device, which lets Position()
    // work there.
    if (target == FDevice->pos())
        return target;
    // A negative target or a sequential device returns -1 without moving.
    if (target < 0 || FDevice->isSequential() || !FDevice->seek(target))
        return -1;
    return target;
}

qint64 TIODeviceStream::Size()
{
    return FDevice->size();
}

// Like the platform's handle streams, the position ends at the new size.
void TIODeviceStream::SetSize(qint64 size)
{
    bool resized = false;
    if (auto* file = qobject_cast<QFileDevice*>(FDevice))
        resized = size >= 0 && file->resize(size);
    else if (auto* buffer = qobject_cast<QBuffer*>(FDevice); buffer && size >= 0) {
        buffer->buffer().resize(size, '\0');
        resized = true;
    }
    if (!resized)
        throw EStreamError(QStringLiteral("Cannot change the size of the stream"));
    // The result of this seek is not checked.
    FDevice->seek(size);
}

} // namespace delphi
