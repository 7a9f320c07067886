#pragma once

#include "formats/QRCodeTypes.h"

#include <QString>

// From the text of a QR code to the data list the segments encode.
namespace qr {

// "~~", "~dNNN" and "~e" followed by six characters; any other "~" is dropped.
QString applyTildeEscapes(const QString& code);

struct TQRTextData
{
    TQRVector codes;
    // The codes are the text's UTF-8 bytes, to be read behind an extended channel header.
    bool utf8 = false;
};

// Latin-1 characters keep their code and characters that are Shift-JIS kanji become their
// double-byte value; a text with any other character goes as its UTF-8 bytes.
TQRTextData dataListOfText(const QString& text);

} // namespace qr
