/*
 * Turns console bytes into text and lines. DecodeConsoleText first decodes everything as UTF-8,
 * and only when that yields a replacement character walks the bytes again, keeping each valid
 * UTF-8 sequence and reading every other byte as a Windows-1252 character. TConsoleLineSplitter
 * keeps the undecoded bytes of the unfinished line in FTail between Add calls. Add emits each line
 * a chunk finishes, joining the old tail to the first of them, and Emit decodes the line, stores
 * it as the last line and checks it for the prompt.
 */
#include "vcs/ConsoleOutput.h"

#include "platform/codepage/Windows1252.h"

namespace {

// The length of the valid UTF-8 sequence at APos, 0 when the byte there starts none.
int utf8SequenceLength(QByteArrayView ABytes, qsizetype APos)
{
    const auto byte = [&](qsizetype AIndex) {
        return static_cast<uchar>(ABytes[AIndex]);
    };
    const uchar lead = byte(APos);
    int length = 0;
    char32_t minimum = 0;
    char32_t code = 0;
    // The lead byte sets the length, the smallest code point that length may carry, and the
    // payload bits: 0xE2, for example, gives length 3, minimum 0x800 and bits 0x2.
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the bytes counts as invalid, so its bytes are read one at a
    // time.
    if (APos + length > ABytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        const uchar next = byte(APos + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, values beyond Unicode and surrogates are rejected; C0 80, for example,
    // decodes to 0, which is below the minimum of 0x80.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Where a cut at or before ALimit leaves no UTF-8 sequence split.
qsizetype characterBoundary(QByteArrayView ABytes, qsizetype ALimit)
{
    qsizetype cut = ALimit;
    // Steps back over at most three continuation bytes, since a sequence has at most four bytes.
    // If the cut lands on the last of a three-byte sequence starting two bytes earlier, the cut
    // moves back two; if all four checked bytes are continuations, it stays at ALimit.
    for (int back = 0; back < 3 && cut > 0; ++back) {
        if ((static_cast<uchar>(ABytes[cut]) & 0xC0) != 0x80)
            return cut;
        --cut;
    }
    return (static_cast<uchar>(ABytes[cut]) & 0xC0) != 0x80 ? cut : ALimit;
}

qsizetype lastLineBreak(QByteArrayView ABytes)
{
    for (qsizetype i = ABytes.size() - 1; i >= 0; --i)
        if (ABytes[i] == '\n' || ABytes[i] == '\r')
            return i;
    return -1;
}

} // namespace

QString DecodeConsoleText(QByteArrayView ABytes)
{
    // A replacement character here is either in the output itself or marks a stray byte; only
    // then is the text decoded again, byte by byte.
    QString text = QString::fromUtf8(ABytes);
    if (!text.contains(QChar::ReplacementCharacter))
        return text;
    text.clear();
    text.reserve(ABytes.size());
    qsizetype pos = 0;
    while (pos < ABytes.size()) {
        const int length = utf8SequenceLength(ABytes, pos);
        if (length == 0) {
            // An invalid byte becomes one Windows-1252 character, and the walk resumes at the next
            // byte.
            text.append(QChar(platform::codepage::windows1252::toUnicode(static_cast<uchar>(ABytes[pos]))));
            ++pos;
        } else {
            text.append(QString::fromUtf8(ABytes.sliced(pos, length)));
            pos += length;
        }
    }
    return text;
}

TConsoleLineSplitter::TConsoleLineSplitter(const QString& APrompt) : FPrompt(APrompt.toUtf8()) {}

bool TConsoleLineSplitter::EndsWithPrompt(QByteArrayView ABytes) const
{
    // An empty prompt never matches, so AtPrompt stays false.
    return !FPrompt.isEmpty() && ABytes.endsWith(FPrompt);
}

void TConsoleLineSplitter::Emit(QByteArrayView ALine, QStringList& ALines)
{
    // The empty piece between the CR and LF of a CRLF pair yields no line.
    if (ALine.isEmpty())
        return;
    FLastLine = DecodeConsoleText(ALine);
    FAtPrompt = EndsWithPrompt(ALine);
    ALines.append(FLastLine);
}

void TConsoleLineSplitter::Add(QByteArrayView AChunk, QStringList& ALines)
{
    const qsizetype lastBreak = lastLineBreak(AChunk);
    if (lastBreak < 0) {
        FTail.append(AChunk);
        // With no break at all, a tail longer than MaxLineBytes is cut at character boundaries
        // into lines until at most MaxLineBytes remain.
        while (FTail.size() > MaxLineBytes) {
            const qsizetype cut = characterBoundary(FTail, MaxLineBytes);
            Emit(QByteArrayView(FTail).first(cut), ALines);
            FTail.remove(0, cut);
        }
    } else {
        qsizetype start = 0;
        for (qsizetype i = 0; i <= lastBreak; ++i) {
            if (AChunk[i] != '\n' && AChunk[i] != '\r')
                continue;
            // start is 0 only until the first break, so only the first line of a chunk can
            // continue a tail from earlier chunks.
            if (start == 0 && !FTail.isEmpty()) {
                FTail.append(AChunk.first(i));
                Emit(FTail, ALines);
                FTail.clear();
            } else {
                Emit(AChunk.sliced(start, i - start), ALines);
            }
            start = i + 1;
        }
        // The bytes after the last break replace the old tail, which has already gone into the
        // first line.
        FTail = AChunk.sliced(lastBreak + 1).toByteArray();
    }
    // A non-empty tail decides AtPrompt, so a prompt waiting for input without a line break is
    // still seen; with an empty tail, the result of the last emitted line stands.
    if (!FTail.isEmpty())
        FAtPrompt = EndsWithPrompt(FTail);
}
