/*
 * Converts between UTF-16 in host byte order and charsets named for iconv. Converter owns an iconv
 * descriptor for the length of one call. encode and decode loop over convertSome, which grows the
 * output by an estimate, lets iconv advance the input and trims the output to what was written. On
 * a conversion error they append a replacement and step past the bad input. flush then writes any
 * closing shift sequence. charsetName maps Windows code page numbers to iconv names.
 */
#include "platform/codepage/IconvCodec.h"

#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <map>

namespace platform::codepage::iconvcodec {
namespace {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
// Host byte order lets QString data be passed in and built back without swapping bytes.
constexpr char kUtf16[] = "UTF-16LE";
#else
constexpr char kUtf16[] = "UTF-16BE";
#endif
constexpr char16_t kReplacement = 0xFFFD;

class Converter
{
public:
    Converter(const char* to, const char* from) : m_handle(iconv_open(to, from)) {}
    ~Converter()
    {
        if (isOpen())
            iconv_close(m_handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open signals failure with (iconv_t)-1, so only a real descriptor is closed.
    bool isOpen() const { return m_handle != iconv_t(-1); }
    iconv_t handle() const { return m_handle; }

private:
    iconv_t m_handle;
};

// Appends what iconv makes of the input until it stops; returns errno (0 when all was taken).
int convertSome(iconv_t handle, const char*& input, size_t& inputLeft, QByteArray& output)
{
    const qsizetype start = output.size();
    // The room is 4 output bytes per input byte plus 16; for example, 10 input bytes give 56. If
    // that is too little, iconv stops with E2BIG and the caller loops.
    const size_t room = inputLeft * 4 + 16;
    output.resize(start + qsizetype(room));
    char* outputPointer = output.data() + start;
    size_t outputLeft = room;
    // iconv takes the input as char**, but it does not write through it.
    char* inputPointer = const_cast<char*>(input);
    const size_t result = iconv(handle, &inputPointer, &inputLeft, &outputPointer, &outputLeft);
    // errno is read straight after the call, before anything else can change it.
    const int error = result == size_t(-1) ? errno : 0;
    input = inputPointer;
    // This shrinks the output back to the bytes iconv actually wrote.
    output.resize(outputPointer - output.data());
    return error;
}

void flush(iconv_t handle, QByteArray& output)
{
    char buffer[32];
    char* pointer = buffer;
    size_t left = sizeof buffer;
    // A null input asks iconv to emit the sequence that returns a stateful encoding to its initial
    // state.
    iconv(handle, nullptr, nullptr, &pointer, &left);
    output.append(buffer, pointer - buffer);
}

bool isPairAt(QStringView text, qsizetype index)
{
    return index + 1 < text.size() && text[index].isHighSurrogate() && text[index + 1].isLowSurrogate();
}
} // namespace

std::optional<QByteArray> charsetName(int codePage)
{
    static const std::map<int, QByteArray> names = {
        {437, "CP437"},     {850, "CP850"},   {866, "CP866"},    {874, "CP874"},    {932, "CP932"},
        {936, "CP936"},     {949, "CP949"},   {950, "CP950"},    {1250, "CP1250"},  {1251, "CP1251"},
        {1253, "CP1253"},   {1254, "CP1254"}, {1255, "CP1255"},  {1256, "CP1256"},  {1257, "CP1257"},
        {1258, "CP1258"},   {20127, "ASCII"}, {20866, "KOI8-R"}, {21866, "KOI8-U"}, {28591, "ISO-8859-1"},
        {28592, "ISO-8859-2"}, {28593, "ISO-8859-3"}, {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"},
        {28596, "ISO-8859-6"}, {28597, "ISO-8859-7"}, {28598, "ISO-8859-8"}, {28599, "ISO-8859-9"},
        {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"}, {54936, "GB18030"}, {65001, "UTF-8"}};
    const auto found = names.find(codePage);
    if (found == names.end())
        return std::nullopt;
    return found->second;
}

std::optional<QByteArray> encode(QStringView text, const QByteArray& charset)
{
    const Converter converter(charset.constData(), kUtf16);
    if (!converter.isOpen())
        return std::nullopt;
    const char* const begin = reinterpret_cast<const char*>(text.utf16());
    const char* input = begin;
    // Each UTF-16 unit is two bytes.
    size_t inputLeft = size_t(text.size()) * 2;
    QByteArray output;
    while (inputLeft > 0) {
        const int error = convertSome(converter.handle(), input, inputLeft, output);
        // E2BIG means the output ran out, so convertSome is called again; a result of 0 means all
        // input was taken.
        if (error == E2BIG || error == 0)
            continue;
        // Like the platform's conversion, one "?" per UTF-16 unit that has no character.
        const qsizetype unit = (input - begin) / 2;
        // An unconvertible surrogate pair is skipped as two units and gets two "?"; any other stop
        // skips one unit, and std::min keeps the step inside the remaining input.
        const size_t skipped = error == EILSEQ && isPairAt(text, unit) ? 4 : 2;
        output.append(QByteArray(qsizetype(skipped / 2), '?'));
        input += std::min(skipped, inputLeft);
        inputLeft -= std::min(skipped, inputLeft);
    }
    flush(converter.handle(), output);
    return output;
}

std::optional<QString> decode(QByteArrayView bytes, const QByteArray& charset)
{
    const Converter converter(kUtf16, charset.constData());
    if (!converter.isOpen())
        return std::nullopt;
    const char* input = bytes.data();
    size_t inputLeft = size_t(bytes.size());
    QByteArray output;
    while (inputLeft > 0) {
        const int error = convertSome(converter.handle(), input, inputLeft, output);
        if (error == E2BIG || error == 0)
            continue;
        // The replacement is appended in host order to match the UTF-16 name used above.
        const char16_t replacement = kReplacement;
        output.append(reinterpret_cast<const char*>(&replacement), 2);
        // EINVAL is an incomplete sequence at the end of the input, so one replacement ends the
        // decode.
        if (error == EINVAL)
            break;
        // Other errors skip a single byte and retry, so a run of three bad bytes can give up to
        // three replacements.
        ++input;
        --inputLeft;
    }
    flush(converter.handle(), output);
    // The output holds whole UTF-16 units, so half its byte count is the number of characters.
    return QString(reinterpret_cast<const QChar*>(output.constData()), output.size() / 2);
}

} // namespace platform::codepage::iconvcodec
