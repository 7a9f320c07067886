#pragma once

#include "formats/QRBitMap.h"
#include "formats/QRBitString.h"
#include "formats/QRCodeTypes.h"

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

class QPainter;

// The data and settings of one QR Code symbol. It encodes them each time it paints and
// draws the modules on a painter or into a new picture.
class TQRCode
{
public:
    QString code;
    TQRCodeEncoding encoding = qrAUTO;
    TQRCodeECLevel correctionLevel = LEVEL_L;
    // The first version tried; one outside 1 to 39 is clamped.
    int preferredVersion = 1;
    // The version of the last encoding.
    int selectedVersion = -1;
    // Picks the smallest version from preferredVersion on that holds the data.
    bool autoConfigurate = true;
    // "~" escapes in the code.
    bool processTilde = false;
    // The extended channel; below 0 no header.
    int eci = -1;
    TQRCodeFNC1Mode fnc1Mode = qrNO;
    int applicationIndicator = 0;
    bool structuredAppend = false;
    int structuredAppendIndex = 1;
    int structuredAppendCounter = 1;
    // Pixels per module side and the quiet zone on each side.
    int moduleWidth = 4;
    int marginPixels = 30;
    int offsetX = 0;
    int offsetY = 0;
    // Colour values of the documents, red in the low byte.
    int barColor = 0;
    int backColor = 0xFFFFFF;
    // The client area: the background painted under the symbol, the target of the scaled drawing.
    int Width = 200;
    int Height = 200;

    // Width and height in pixels of the last drawing.
    int CurrentX() const { return FCurrentX; }
    int CurrentY() const { return FCurrentY; }

    // The integers become the data for good; the text is no longer encoded.
    void setCodeBinary(TQRIntegerArray a);

    // Builds the matrix and sets selectedVersion; raises EQZException when the data do not
    // fit version 39 or hold codes that no mode takes.
    void encode();
    // The matrix of the last encoding; none before the first or after a failed one.
    const TQRBitMap* matrix() const { return FMatrix ? &*FMatrix : nullptr; }

    // Encodes and draws the symbol; nothing without a canvas.
    void paintBarcode(QPainter* canvas);
    // Draws the symbol scaled to the client area.
    void paintBarcodeAutoSize(QPainter* c);
    // A new 24-bit picture of the symbol; raises the encoder's errors.
    QImage GetBitmap();

private:
    TQRVector dataList(bool& utf8) const;
    TBitString bitStream(const TQRVector& data, int channel, int version) const;
    int chosenVersion(const TQRVector& data, int channel, TBitString& bits) const;
    void drawSymbol(QPainter& canvas);
    QSize symbolSize() const;

    TQRIntegerArray FBinaryData;
    bool FBinary = false;
    std::optional<TQRBitMap> FMatrix;
    int FCurrentX = 0;
    int FCurrentY = 0;
};

// Replaces the encoder behind GetBitmap, for tests; an empty renderer puts the encoder back.
using TQRCodeRenderer = std::function<QImage(const TQRCode& Code)>;
void SetQRCodeRenderer(TQRCodeRenderer ARenderer);
