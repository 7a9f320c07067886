#include "formats/QRCode.h"

namespace {

TQRCodeRenderer& Renderer()
{
    static TQRCodeRenderer renderer;
    return renderer;
}

} // namespace

QImage TQRCode::GetBitmap() const
{
    if (!Renderer())
        return QImage();
    return Renderer()(*this).convertToFormat(QImage::Format_RGB888);
}

void SetQRCodeRenderer(TQRCodeRenderer ARenderer)
{
    Renderer() = std::move(ARenderer);
}
