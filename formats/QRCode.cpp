/*
 * Turns the settings into a symbol and paints it. encode takes the binary data or the text codes,
 * builds a bit stream of headers and mode segments, picks a version, and places the codewords and
 * mask in a new matrix. drawSymbol reads that matrix, so each paint entry calls encode first, and
 * it records the drawn size for CurrentX and CurrentY. GetBitmap can hand the work to a renderer
 * held in one function-local static.
 */
#include "formats/QRCode.h"

#include "core/delphi/Exceptions.h"
#include "formats/QRCodewords.h"
#include "formats/QRSegments.h"
#include "formats/QRTables.h"
#include "formats/QRTextData.h"
#include "gfx/SystemColors.h"

#include <QPainter>
#include <algorithm>

namespace {

// The extended channel of UTF-8.
constexpr int kUtf8Channel = 26;
// The level indicator of the format information, by TQRCodeECLevel.
constexpr int kLevelIndicator[qr::kLevelCount] = {1, 0, 3, 2};

// Built on first call, so SetQRCodeRenderer works whatever the order of static set-up.
TQRCodeRenderer& Renderer()
{
    static TQRCodeRenderer renderer;
    return renderer;
}

[[noreturn]] void RaiseTooMuchData()
{
    throw EQZException(QStringLiteral("Too much or invalid data for the QR code!"));
}

} // namespace

void TQRCode::setCodeBinary(TQRIntegerArray a)
{
    FBinaryData = std::move(a);
    FBinary = true;
}

TQRVector TQRCode::dataList(bool& utf8) const
{
    utf8 = false;
    if (FBinary)
        return FBinaryData;
    // Tilde escapes are applied before the text becomes codes and its UTF-8 flag is read.
    qr::TQRTextData text = qr::dataListOfText(processTilde ? qr::applyTildeEscapes(code) : code);
    utf8 = text.utf8;
    return std::move(text.codes);
}

TBitString TQRCode::bitStream(const TQRVector& data, int channel, int version) const
{
    TBitString bits;
    // Header order is structured append, extended channel, FNC1, then the data; a fixed mode is
    // offered all the codes.
    if (structuredAppend)
        qr::addStructuredAppendHeader(bits, data, structuredAppendIndex, structuredAppendCounter);
    qr::addEciHeader(bits, channel);
    qr::addFnc1Header(bits, fnc1Mode, applicationIndicator);
    const int count = int(data.size());
    switch (encoding) {
    case qrNUMERIC:
        qr::encodeNumeric(data, 0, bits, version, count);
        break;
    case qrALPHA:
        qr::encodeAlpha(data, 0, bits, version, count);
        break;
    case qrBYTE:
        qr::encodeByte(data, 0, bits, version, count);
        break;
    case qrKANJI:
        qr::encodeKanji(data, 0, bits, version, count);
        break;
    case qrAUTO:
        qr::encodeAuto(data, version, bits);
        break;
    }
    return bits;
}

int TQRCode::chosenVersion(const TQRVector& data, int channel, TBitString& bits) const
{
    const int level = int(correctionLevel);
    int start = std::clamp(preferredVersion, qr::kMinVersion, qr::kMaxVersion);
    // The widths of the count fields change between versions 9 and 10 and between 26 and 27, so
    // one stream serves only its own group. For example, start 8 builds the stream once for
    // versions 8 and 9, then again with wider fields for 10 to 26. bits keeps the stream that
    // belongs to the returned version.
    for (;;) {
        bits = bitStream(data, channel, start);
        // Bits are rounded up to whole codewords: 153 bits need 20.
        const int needed = (bits.getLength() + 7) / 8;
        for (int version = start; version <= qr::kMaxVersion; ++version) {
            if (qr::dataCodewords(version, level) >= needed)
                return version;
            // The count fields widen at versions 10 and 27: the stream is built again there.
            if (version == 9 || version == 26)
                break;
        }
        // The group from 27 on has been tried up to the last version, so nothing larger remains.
        if (start > 26)
            RaiseTooMuchData();
        start = start <= 9 ? 10 : 27;
    }
}

void TQRCode::encode()
{
    // Cleared first, so a throw below leaves matrix() null.
    FMatrix.reset();
    bool utf8 = false;
    const TQRVector data = dataList(utf8);
    // A code that no mode takes would never advance the segmentation.
    if (encoding == qrAUTO && !qr::allCodesClassified(data))
        RaiseTooMuchData();
    // An explicit eci wins; otherwise UTF-8 text gets channel 26 and all other data get no header.
    const int channel = eci >= 0 ? eci : utf8 ? kUtf8Channel : -1;
    TBitString bits;
    int version = std::clamp(preferredVersion, qr::kMinVersion, qr::kMaxVersion);
    if (autoConfigurate)
        version = chosenVersion(data, channel, bits);
    else
        bits = bitStream(data, channel, version);
    selectedVersion = version;
    const int level = int(correctionLevel);
    // Version 1 gives 21 modules a side, and version 40 gives 177.
    const int side = 17 + 4 * version;
    TQRBitMap matrix(side, side, version);
    matrix.placeCodewords(qr::makeCodewords(std::move(bits), version, level));
    // This is the level's format indicator; for example, LEVEL_Q gives 3.
    matrix.placeMask(kLevelIndicator[level]);
    FMatrix = std::move(matrix);
}

QSize TQRCode::symbolSize() const
{
    // Before any encoding only the margins and offsets count. With 21 modules of 4 pixels and
    // 30-pixel margins, the side is 144.
    const int across = FMatrix ? FMatrix->getMaxX() : 0;
    const int down = FMatrix ? FMatrix->getMaxY() : 0;
    return QSize(across * moduleWidth + 2 * marginPixels + offsetX,
                 down * moduleWidth + 2 * marginPixels + offsetY);
}

void TQRCode::drawSymbol(QPainter& canvas)
{
    // The background covers the client area, not the symbol size, and only dark modules are
    // painted over it.
    canvas.fillRect(QRect(offsetX, offsetY, Width, Height), gfx::qColorOf(backColor));
    const QColor bar = gfx::qColorOf(barColor);
    const TQRBitMap& matrix = *FMatrix;
    for (int y = 0; y < matrix.getMaxY(); ++y) {
        for (int x = 0; x < matrix.getMaxX(); ++x) {
            if (matrix.isBlack(x, y))
                canvas.fillRect(QRect(marginPixels + offsetX + x * moduleWidth,
                                      marginPixels + offsetY + y * moduleWidth, moduleWidth, moduleWidth),
                                bar);
        }
    }
    const QSize size = symbolSize();
    FCurrentX = size.width();
    FCurrentY = size.height();
}

void TQRCode::paintBarcode(QPainter* canvas)
{
    if (!canvas)
        return;
    encode();
    drawSymbol(*canvas);
}

void TQRCode::paintBarcodeAutoSize(QPainter* c)
{
    if (!c)
        return;
    encode();
    // One extra margin is added to the picture, which drawImage then stretches into the client
    // area; expandedTo keeps it at least one pixel.
    const QSize size = symbolSize() + QSize(marginPixels, marginPixels);
    QImage bitmap(size.expandedTo(QSize(1, 1)), QImage::Format_RGB888);
    bitmap.fill(Qt::white);
    {
        // The painter ends with this scope, before the picture is drawn onto c.
        QPainter painter(&bitmap);
        drawSymbol(painter);
    }
    const QRect client(0, 0, Width, Height);
    c->fillRect(client, gfx::qColorOf(backColor));
    c->drawImage(client, bitmap);
}

QImage TQRCode::GetBitmap()
{
    // An installed renderer replaces encoding altogether, leaving the matrix and selectedVersion
    // as they were.
    if (Renderer())
        return Renderer()(*this).convertToFormat(QImage::Format_RGB888);
    encode();
    // A picture that cannot be allocated stays null.
    QImage bitmap(symbolSize(), QImage::Format_RGB888);
    if (bitmap.isNull())
        return bitmap;
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    drawSymbol(painter);
    return bitmap;
}

void SetQRCodeRenderer(TQRCodeRenderer ARenderer)
{
    Renderer() = std::move(ARenderer);
}
