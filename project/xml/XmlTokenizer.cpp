#include "project/xml/XmlTokenizer.h"

#include "project/xml/QZXmlVocabulary.h"

#include <array>
#include <cstring>

namespace xml {

namespace {

enum CharClass : quint8
{
    Space = 1,
    NameChar = 2,
    NameStart = 4
};

// Lenient names: anything that cannot end a name belongs to it.
constexpr std::array<quint8, 256> makeCharClasses()
{
    std::array<quint8, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        const bool ends = space || c == '>' || c == '/' || c == '=' || c == '<' || c == '"' || c == '\'';
        const bool start =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
        classes[size_t(c)] = quint8((space ? Space : 0) | (ends ? 0 : NameChar) | (start ? NameStart : 0));
    }
    return classes;
}

constexpr std::array<quint8, 256> kCharClasses = makeCharClasses();

inline bool isSpace(char c)
{
    return kCharClasses[quint8(c)] & Space;
}

inline bool isNameChar(char c)
{
    return kCharClasses[quint8(c)] & NameChar;
}

inline bool isNameStart(char c)
{
    return kCharClasses[quint8(c)] & NameStart;
}

const char* skipSpace(const char* pos, const char* end)
{
    while (pos < end && isSpace(*pos))
        ++pos;
    return pos;
}

const char* skipName(const char* pos, const char* end)
{
    while (pos < end && isNameChar(*pos))
        ++pos;
    return pos;
}

const char* find(const char* pos, const char* end, QByteArrayView what)
{
    const qsizetype at = QByteArrayView(pos, end - pos).indexOf(what);
    return at < 0 ? nullptr : pos + at;
}

// Names are short: a plain loop beats a library call.
bool sameNameFolded(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && (quint8(a[i]) | 0x20) != (quint8(b[i]) | 0x20))
            return a.compare(b, Qt::CaseInsensitive) == 0;
    }
    return true;
}

// Code points that XML allows as character references.
bool isCharacter(char32_t code)
{
    if (code == 0x9 || code == 0xA || code == 0xD)
        return true;
    if (code < 0x20 || code > 0x10FFFF)
        return false;
    return !(code >= 0xD800 && code <= 0xDFFF) && code != 0xFFFE && code != 0xFFFF;
}

bool parseReference(QByteArrayView body, char32_t* code)
{
    if (body.size() < 2 || body[0] != '#')
        return false;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const QByteArrayView digits = body.sliced(hex ? 2 : 1);
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    char32_t value = 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return false;
        value = value * (hex ? 16 : 10) + char32_t(digit);
    }
    if (!isCharacter(value))
        return false;
    *code = value;
    return true;
}

void writeUtf8(char*& out, char32_t code)
{
    if (code < 0x80) {
        *out++ = char(code);
    } else if (code < 0x800) {
        *out++ = char(0xC0 | (code >> 6));
        *out++ = char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = char(0xE0 | (code >> 12));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    } else {
        *out++ = char(0xF0 | (code >> 18));
        *out++ = char(0x80 | ((code >> 12) & 0x3F));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    }
}

bool decodeOne(QByteArrayView body, char*& out)
{
    struct Named
    {
        QByteArrayView name;
        char value;
    };
    static constexpr Named kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const Named& named : kNamed) {
        if (body == named.name) {
            *out++ = named.value;
            return true;
        }
    }
    char32_t code = 0;
    if (!parseReference(body, &code))
        return false;
    writeUtf8(out, code);
    return true;
}

QString decodeToString(QByteArrayView raw)
{
    // memchr: QByteArrayView::contains(char) takes the slower substring search.
    if (raw.isEmpty() || !std::memchr(raw.data(), '&', size_t(raw.size())))
        return QString::fromUtf8(raw);
    return QString::fromUtf8(decodeEntities(raw));
}

} // namespace

// A reference is never shorter than its UTF-8 form, so the result fits in the input's size.
QByteArray decodeEntities(QByteArrayView raw)
{
    // No reference body is longer than "#x" and eight digits; a ";" further on ends none.
    constexpr qsizetype kLongestBody = 10;
    QByteArray out(raw.size(), Qt::Uninitialized);
    char* const begin = out.data();
    char* write = begin;
    const char* pos = raw.data();
    const char* const end = pos + raw.size();
    while (pos < end) {
        const char* amp = static_cast<const char*>(std::memchr(pos, '&', size_t(end - pos)));
        const char* runEnd = amp ? amp : end;
        std::memcpy(write, pos, size_t(runEnd - pos));
        write += runEnd - pos;
        if (!amp)
            break;
        const char* body = amp + 1;
        const auto* semicolon = static_cast<const char*>(
            std::memchr(body, ';', size_t(std::min<qsizetype>(end - body, kLongestBody + 1))));
        if (!semicolon || !decodeOne(QByteArrayView(body, semicolon - body), write)) {
            *write++ = '&';
            pos = body;
            continue;
        }
        pos = semicolon + 1;
    }
    out.truncate(write - begin);
    return out;
}

void Tokenizer::setInput(const QByteArray& bytes)
{
    int markLength = 0;
    FBom = detectByteOrderMark(bytes, &markLength);
    const QByteArrayView content = QByteArrayView(bytes).sliced(markLength);
    if (FBom != ByteOrderMark::Unknown) {
        FCharset = charsetOfMark(FBom);
    } else {
        FCharset = guessUnmarkedCharset(content);
        // Only an 8-bit encoding can be named by bytes that read as ASCII.
        const Charset declared = charsetOfID(CharsetNameToID(declaredEncoding(content)));
        if (FCharset == Charset::Utf8 && (declared == Charset::Latin1 || declared == Charset::Windows1252))
            FCharset = declared;
    }
    // UTF-8 input is read where it is, past its mark; other forms are converted once.
    const bool inPlace = FCharset == Charset::Utf8;
    FData = inPlace ? bytes : toUtf8(content, FCharset);
    FPos = FData.constData() + (inPlace ? markLength : 0);
    FEnd = FData.constData() + FData.size();
    FKind = PieceKind::None;
    FOpenedName = {};
}

void Tokenizer::setText(const QString& text)
{
    FBom = ByteOrderMark::Unknown;
    FCharset = Charset::Utf8;
    FData = text.toUtf8();
    FPos = FData.constData();
    FEnd = FPos + FData.size();
    FKind = PieceKind::None;
    FOpenedName = {};
}

bool Tokenizer::next()
{
    FName = {};
    FContent = {};
    FElementID = 0;
    FAttributes.clear();
    if (FTagModified) {
        FChangedValues.clear();
        FTagModified = false;
    }
    if (FPos >= FEnd) {
        FKind = PieceKind::None;
        return false;
    }
    if (*FPos == '<' && readMarkup())
        return true;
    readText();
    return true;
}

void Tokenizer::finish(const char* start, const char* end)
{
    FRaw = QByteArrayView(start, end - start);
    FPos = end;
}

void Tokenizer::readText()
{
    const char* start = FPos;
    // A "<" that opens no markup is text; look for the next one after it.
    const char* from = start + (*start == '<' ? 1 : 0);
    const void* found = std::memchr(from, '<', size_t(FEnd - from));
    const char* end = found ? static_cast<const char*>(found) : FEnd;
    FKind = PieceKind::Text;
    FName = {};
    FElementID = 0;
    FAttributes.clear();
    FContent = QByteArrayView(start, end - start);
    finish(start, end);
}

bool Tokenizer::readMarkup()
{
    const char* start = FPos;
    const qsizetype left = FEnd - start;
    if (left < 2)
        return false;
    const char second = start[1];
    if (second == '/')
        return readEndElement(start);
    if (second == '?') {
        const QByteArrayView head(start + 2, std::min<qsizetype>(left - 2, 4));
        const bool declaration = head.size() >= 4 && sameNameFolded(head.first(3), "xml") && isSpace(head[3]);
        readUntil(start, "?>", declaration ? PieceKind::Declaration : PieceKind::ProcessingInstruction, 2);
        return true;
    }
    if (second == '!') {
        const QByteArrayView rest(start, left);
        if (rest.startsWith("<!--"))
            readUntil(start, "-->", PieceKind::Comment, 4);
        else if (rest.startsWith("<![CDATA["))
            readUntil(start, "]]>", PieceKind::CData, 9);
        else
            readDeclaration(start);
        return true;
    }
    if (!isNameStart(second))
        return false;
    return readElement(start);
}

// An unterminated comment, CDATA section or instruction runs to the end of the input.
void Tokenizer::readUntil(const char* start, QByteArrayView terminator, PieceKind kind,
                          qsizetype contentOffset)
{
    const char* contentStart = std::min(start + contentOffset, FEnd);
    const char* close = find(contentStart, FEnd, terminator);
    const char* contentEnd = close ? close : FEnd;
    FKind = kind;
    FContent = QByteArrayView(contentStart, contentEnd - contentStart);
    finish(start, close ? close + terminator.size() : FEnd);
}

// A document type declaration with its internal subset is one piece; entity
// declarations inside it are never read.
void Tokenizer::readDeclaration(const char* start)
{
    const char* pos = start + 2;
    int depth = 0;
    while (pos < FEnd) {
        const char c = *pos;
        if (c == '"' || c == '\'') {
            const void* close = std::memchr(pos + 1, c, size_t(FEnd - pos - 1));
            pos = close ? static_cast<const char*>(close) + 1 : FEnd;
            continue;
        }
        if (c == '[')
            ++depth;
        else if (c == ']' && depth > 0)
            --depth;
        else if (c == '>' && depth == 0)
            break;
        ++pos;
    }
    FKind = PieceKind::DocumentType;
    FContent = QByteArrayView(start + 2, pos - start - 2);
    finish(start, pos < FEnd ? pos + 1 : FEnd);
}

bool Tokenizer::readElement(const char* start)
{
    const char* pos = start + 1;
    const char* nameEnd = skipName(pos, FEnd);
    FName = QByteArrayView(pos, nameEnd - pos);
    pos = nameEnd;
    readAttributes(pos);
    if (pos >= FEnd)
        return false; // a tag cut off by the end of the input stays text
    if (*pos == '/') {
        FKind = PieceKind::EmptyTag;
        pos = skipSpace(pos + 1, FEnd);
        if (pos >= FEnd || *pos != '>')
            return false;
    } else {
        FKind = PieceKind::StartTag;
    }
    FElementID = XmlElementID(FName);
    if (FKind == PieceKind::StartTag) {
        FOpenedName = FName;
        FOpenedID = FElementID;
    }
    finish(start, pos + 1);
    return true;
}

// Leaves pos on the "/" or ">" that ends the tag, or at the end of the input.
void Tokenizer::readAttributes(const char*& pos)
{
    while (true) {
        pos = skipSpace(pos, FEnd);
        if (pos >= FEnd || *pos == '>')
            return;
        if (*pos == '/') {
            const char* after = skipSpace(pos + 1, FEnd);
            if (after >= FEnd || *after == '>')
                return;
            pos = after; // a stray "/" inside the tag
            continue;
        }
        const char* nameStart = pos;
        pos = skipName(pos, FEnd);
        if (pos == nameStart) {
            ++pos; // a stray "=" or quote
            continue;
        }
        Attribute attribute;
        attribute.name = QByteArrayView(nameStart, pos - nameStart);
        attribute.quote = 0;
        const char* afterName = skipSpace(pos, FEnd);
        if (afterName < FEnd && *afterName == '=') {
            pos = skipSpace(afterName + 1, FEnd);
            if (pos < FEnd && (*pos == '"' || *pos == '\'')) {
                attribute.quote = *pos;
                const char* close = pos + 1;
                while (close < FEnd && *close != attribute.quote)
                    ++close;
                if (close >= FEnd) {
                    pos = FEnd;
                    return;
                }
                attribute.rawValue = QByteArrayView(pos + 1, close - pos - 1);
                pos = close + 1;
            } else {
                const char* valueStart = pos;
                while (pos < FEnd && !isSpace(*pos) && *pos != '>')
                    ++pos;
                attribute.quote = '"';
                attribute.rawValue = QByteArrayView(valueStart, pos - valueStart);
            }
        }
        FAttributes.push_back(attribute);
    }
}

bool Tokenizer::readEndElement(const char* start)
{
    const char* pos = start + 2;
    const char* nameEnd = skipName(pos, FEnd);
    const void* close = std::memchr(nameEnd, '>', size_t(FEnd - nameEnd));
    if (!close)
        return false;
    FKind = PieceKind::EndTag;
    FName = QByteArrayView(pos, nameEnd - pos);
    // Names that differ only in letter case have one number.
    FElementID = sameNameFolded(FName, FOpenedName) ? FOpenedID : XmlElementID(FName);
    finish(start, static_cast<const char*>(close) + 1);
    return true;
}

int Tokenizer::findListedAttribute(quint32 id) const
{
    const QByteArrayView wanted = XmlAttributeName(id);
    if (wanted.isEmpty())
        return -1;
    for (size_t i = 0; i < FAttributes.size(); ++i) {
        const Attribute& attribute = FAttributes[i];
        if (!attribute.removed && sameNameFolded(attribute.name, wanted))
            return int(i);
    }
    return -1;
}

QString Tokenizer::attributeValue(int index) const
{
    const Attribute& attribute = FAttributes[size_t(index)];
    if (attribute.changedValue >= 0)
        return changedValue(attribute);
    return decodeToString(attribute.rawValue);
}

void Tokenizer::setAttributeValue(int index, const QString& value)
{
    FAttributes[size_t(index)].changedValue = int(FChangedValues.size());
    FChangedValues.push_back(value);
    FTagModified = true;
}

void Tokenizer::addAttribute(quint32 id, const QString& value)
{
    Attribute attribute;
    attribute.name = XmlAttributeName(id);
    attribute.changedValue = int(FChangedValues.size());
    FChangedValues.push_back(value);
    FAttributes.push_back(attribute);
    FTagModified = true;
}

void Tokenizer::removeAttributes(quint32 id)
{
    for (int index = findAttribute(id); index >= 0; index = findAttribute(id)) {
        FAttributes[size_t(index)].removed = true;
        FTagModified = true;
    }
}

QString Tokenizer::text() const
{
    if (FKind == PieceKind::Text)
        return decodeToString(FContent);
    return QString::fromUtf8(FContent);
}

} // namespace xml
