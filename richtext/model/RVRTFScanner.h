#pragma once

#include <QByteArrayView>

namespace rv {

// The value of a hexadecimal digit, or -1.
int RTFHexValue(char c);

// The tokens of an RTF stream: braces, control words with an optional number,
// control symbols, \'hh bytes and runs of plain text. Line ends between tokens
// carry no meaning and are dropped; binary data after \binN is taken on request.
class TRVRTFScanner
{
public:
    enum TToken
    {
        tkEnd,
        tkGroupStart,
        tkGroupEnd,
        tkWord,
        tkSymbol,
        tkHex,
        tkText
    };

    explicit TRVRTFScanner(QByteArrayView input) : FPos(input.data()), FEnd(input.data() + input.size()) {}

    TToken Next();

    // Of the last control word: its name, whether a number followed and the number
    // (kept inside the range of int).
    QByteArrayView Word() const { return FWord; }
    bool HasParam() const { return FHasParam; }
    int Param() const { return FParam; }
    // Of the last control symbol or \'hh.
    char Symbol() const { return FSymbol; }
    unsigned char Byte() const { return FByte; }
    // Of the last text run.
    QByteArrayView Text() const { return FText; }

    // The count bytes after \binN, fewer when the input ends first.
    QByteArrayView TakeBinary(qint64 count);
    qint64 Remaining() const { return FEnd - FPos; }

private:
    const char* FPos;
    const char* FEnd;
    QByteArrayView FWord;
    QByteArrayView FText;
    bool FHasParam = false;
    int FParam = 0;
    char FSymbol = 0;
    unsigned char FByte = 0;
};

} // namespace rv
