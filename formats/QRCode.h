#pragma once

#include <QImage>
#include <QString>
#include <functional>

enum TQRCodeEncoding
{
    qrAUTO,
    qrNUMERIC,
    qrALPHA,
    qrBYTE,
    qrKANJI
};

enum TQRCodeFNC1Mode
{
    qrNO,
    qrFNC1_1,
    qrFNC1_2
};

enum TQRCodeCorrectionLevel
{
    LEVEL_L,
    LEVEL_M,
    LEVEL_Q,
    LEVEL_H
};

// The settings of one QR code symbol and its picture. The encoder that draws it is
// installed by SetQRCodeRenderer; until then there is no picture.
class TQRCode
{
public:
    QString code;
    // Pixels per module and the quiet zone around the symbol.
    int moduleWidth = 4;
    int marginPixels = 10;
    // The colour of the dark modules, as a colour value of the documents (0x00BBGGRR).
    int barColor = 0;
    TQRCodeEncoding encoding = qrAUTO;
    // "~" escapes in the code stand for control characters.
    bool processTilde = true;
    int preferredVersion = 1;
    TQRCodeFNC1Mode fnc1Mode = qrNO;
    TQRCodeCorrectionLevel correctionLevel = LEVEL_L;
    int applicationIndicator = -1;
    int structuredAppendIndex = 1;
    int structuredAppendCounter = 1;
    bool structuredAppend = false;
    // Picks the smallest version that holds the code.
    bool autoConfigurate = true;

    // A new 24-bit picture of the symbol with its module width, margin and colour; a
    // null image while no encoder is installed or when the code cannot be encoded.
    QImage GetBitmap() const;
};

using TQRCodeRenderer = std::function<QImage(const TQRCode& Code)>;

// An empty renderer takes the encoder away again.
void SetQRCodeRenderer(TQRCodeRenderer ARenderer);
