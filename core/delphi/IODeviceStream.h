#pragma once

#include "core/delphi/Stream.h"

#include <QIODevice>
#include <memory>

namespace delphi {

// A stream over a Qt device, owned or borrowed. The device must be open.
class TIODeviceStream : public TStream
{
public:
    explicit TIODeviceStream(QIODevice& device);
    explicit TIODeviceStream(std::unique_ptr<QIODevice> device);
    ~TIODeviceStream() override;

    qint64 Read(void* buffer, qint64 count) override;
    qint64 Write(const void* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, TSeekOrigin origin) override;
    qint64 Size() override;
    void SetSize(qint64 size) override;

    QIODevice& Device() const { return *FDevice; }

private:
    std::unique_ptr<QIODevice> FOwned;
    QIODevice* FDevice;
};

} // namespace delphi
