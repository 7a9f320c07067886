#include "core/json/JSONObject.h"
#include "core/json/JSONParseMachine.h"
#include "core/json/JSONTokenizer.h"
#include "core/json/JSONWriter.h"

#include "core/delphi/FileStream.h"

#include <QStringDecoder>

namespace {

constexpr qint64 ChunkBytes = 2048;
const char Utf16LittleEndianMark[] = "\xFF\xFE";

// The encoding by the byte order mark: UTF-16 when it carries one, UTF-8 otherwise
// (a UTF-8 mark is dropped by the decoder).
QStringDecoder DecoderFor(const QByteArray& head)
{
    if (head.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE);
    if (head.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE);
    return QStringDecoder(QStringConverter::Utf8);
}

// What may follow a complete value when no trailing text is allowed.
bool OnlyBlanksAndComments(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        if (IsWhitespace(text[i].unicode())) {
            ++i;
        } else if (text.mid(i).startsWith(u"//")) {
            const qsizetype end = text.indexOf(u'\n', i);
            i = end < 0 ? text.size() : end + 1;
        } else if (text.mid(i).startsWith(u"/*")) {
            const qsizetype end = text.indexOf(u"*/", i + 2);
            if (end < 0)
                return false;
            i = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

IJSONObject TJSONObject::ParseStream(delphi::TStream& stream, bool strict, bool partial,
                                     const IJSONObject& self, TJSONFindOptions options,
                                     const IJSONObject& put, TJSONType dt)
{
    const qint64 start = stream.Position();
    QByteArray head(2, '\0');
    head.resize(stream.Read(head.data(), 2));
    stream.SetPosition(start);
    QStringDecoder decoder = DecoderFor(head);
    TJSONTokenizer tok;
    IJSONObject result;
    QString chunk;
    QByteArray bytes(ChunkBytes, '\0');
    for (;;) {
        const qint64 read = stream.Read(bytes.data(), ChunkBytes);
        if (read <= 0)
            break;
        chunk = decoder.decode(QByteArrayView(bytes.constData(), read));
        result = ParseEx(tok, reinterpret_cast<const char16_t*>(chunk.utf16()), int(chunk.size()), strict,
                         self, options, put, dt);
        if (tok.err != teContinue)
            break;
    }
    // The end of the data ends the last token, as the terminating zero of a text does.
    if (tok.err == teContinue || (tok.err == teSuccess && !result && chunk.isEmpty())) {
        chunk = QString(QChar(0));
        result = ParseEx(tok, reinterpret_cast<const char16_t*>(chunk.utf16()), -1, strict, self, options,
                         put, dt);
    }
    if (tok.err != teSuccess)
        return {};
    if (partial)
        return result;
    QString rest = chunk.mid(tok.char_offset);
    if (rest.endsWith(QChar(0)))
        rest.chop(1);
    for (qint64 read; (read = stream.Read(bytes.data(), ChunkBytes)) > 0;)
        rest += decoder.decode(QByteArrayView(bytes.constData(), read));
    return OnlyBlanksAndComments(rest) ? result : IJSONObject();
}

IJSONObject TJSONObject::ParseFile(const QString& FileName, bool strict, bool partial,
                                   const IJSONObject& self, TJSONFindOptions options, const IJSONObject& put,
                                   TJSONType dt)
{
    delphi::TFileStream stream(FileName, delphi::fmOpenRead | delphi::fmShareDenyWrite);
    return ParseStream(stream, strict, partial, self, options, put, dt);
}

// Escaped text is pure ASCII and goes out one byte per character; anything else as
// UTF-16 with a byte order mark, so that ParseStream reads it back.
qint64 TJSONObject::SaveTo(delphi::TStream& stream, bool indent, bool escape)
{
    const QString text = AsJSON(indent, escape);
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    if (escape) {
        TJSONAnsiWriterStream writer(stream);
        writer.Append(units, int(text.size()));
    } else {
        stream.WriteBuffer(Utf16LittleEndianMark, 2);
        TJSONUnicodeWriterStream writer(stream);
        writer.Append(units, int(text.size()));
    }
    return stream.Size();
}

qint64 TJSONObject::SaveTo(const QString& FileName, bool indent, bool escape)
{
    delphi::TFileStream stream(FileName, delphi::fmCreate);
    return SaveTo(stream, indent, escape);
}
