#include "project/xml/XmlTokenizer.h"

#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlByteScan.h"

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

// Names are mostly letters, which lie above every byte that ends a name: a
// block shows the bytes below "A", and the table tells whether one ends it.
// Near the end of the input, without a bound when its last byte ends names:
// no scan can pass it then.
[[gnu::always_inline]] inline const char* skipName(const char* pos, const char* end, bool lastByteEndsNames)
{
    using namespace bytescan;
    for (; end - pos >= kBlockSize; pos += kBlockSize) {
        for (quint32 low = markBits(below(loadBlock(pos), 'A')); low != 0; low &= low - 1) {
            const char* at = pos + std::countr_zero(low);
            if (!isNameChar(*at))
                return at;
        }
    }
    if (lastByteEndsNames && pos < end) {
        while (isNameChar(pos[0]) && isNameChar(pos[1]))
            pos += 2;
        return isNameChar(*pos) ? pos + 1 : pos;
    }
    while (pos < end && isNameChar(*pos))
        ++pos;
    return pos;
}

// A block a step while the input can be read that far, then four bytes a step
// with one bound check.
const char* findQuote(const char* pos, const char* end, char quote)
{
    using namespace bytescan;
    for (; end - pos >= kBlockSize; pos += kBlockSize) {
        const Block marks = equalTo(loadBlock(pos), quote);
        if (anyMarked(marks))
            return pos + firstMarked(marks);
    }
    for (; end - pos >= 4; pos += 4) {
        if (pos[0] == quote)
            return pos;
        if (pos[1] == quote)
            return pos + 1;
        if (pos[2] == quote)
            return pos + 2;
        if (pos[3] == quote)
            return pos + 3;
    }
    while (pos < end && *pos != quote)
        ++pos;
    return pos;
}

const char* find(const char* pos, const char* end, QByteArrayView what)
{
    const qsizetype at = QByteArrayView(pos, end - pos).indexOf(what);
    return at < 0 ? nullptr : pos + at;
}

} // namespace

void Tokenizer::setInput(const QByteArray& bytes)
{
    int markLength = 0;
    FBom = detectByteOrderMark(bytes, &markLength);
    const QByteArrayView content = QByteArrayView(bytes).sliced(markLength);
    if (FBom != ByteOrderMark::Unknown) {
        FCharset = charsetOfMark(FBom);
    } else if (FDecodeByMarkOnly) {
        FCharset = Charset::Utf8;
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
    FTextStart = FPos;
    FEnd = FData.constData() + FData.size();
    FLastByteEndsNames = FEnd > FPos && !isNameChar(FEnd[-1]);
    FKind = PieceKind::None;
    FDepth = 0;
}

void Tokenizer::setText(const QString& text)
{
    FBom = ByteOrderMark::Unknown;
    FCharset = Charset::Utf8;
    FData = text.toUtf8();
    FPos = FData.constData();
    FTextStart = FPos;
    FEnd = FPos + FData.size();
    FLastByteEndsNames = FEnd > FPos && !isNameChar(FEnd[-1]);
    FKind = PieceKind::None;
    FDepth = 0;
}

// Every kind of piece sets its name, content and number itself: most pieces
// are text or tags, and clearing all three first would write them twice.
// Text, end tags that close the open element and repeated start tags are read
// here; every other piece is read out of line, as a tail call, so that this
// function needs next to no registers saved.
bool Tokenizer::next()
{
    clearAttributes();
    FDecoded.startPiece();
    if (FTagModified) [[unlikely]]
        dropChangedValues();
    const char* const start = FPos;
    if (start >= FEnd) [[unlikely]]
        return readEnd();
    if (*start != '<')
        return readText(start, start);
    if (FEnd - start < 2) [[unlikely]]
        return readText(start, start + 1);
    const char second = start[1];
    if (second == '/') {
        if (readOpenEndElement(start))
            return true;
        return readOtherEndElement(start);
    }
    if (!isNameStart(second))
        return readOtherMarkup(start);
    if (FTags.worthLooking()) {
        const qsizetype cacheSize = TagCache::firstTagSize(start, FEnd);
        if (const TagCache::Tag* tag = FTags.find(start, cacheSize))
            return readCachedElement(start, *tag);
        return readNewElement(start, cacheSize);
    }
    return readNewElement(start, 0);
}

void Tokenizer::clearAttributes()
{
    for (const Attribute& attribute : FAttributes) {
        if (attribute.id != 0)
            FAttributeSlots[slotOf(attribute.id)] = -1;
    }
    FAttributes.clear();
}

void Tokenizer::dropChangedValues()
{
    FChangedValues.clear();
    FTagModified = false;
}

bool Tokenizer::readEnd()
{
    FKind = PieceKind::None;
    FName = {};
    FContent = {};
    FElementID = 0;
    return false;
}

void Tokenizer::finish(const char* start, const char* end)
{
    FRaw = QByteArrayView(start, end - start);
    FPos = end;
}

void Tokenizer::setText(const char* start, const char* end)
{
    FKind = PieceKind::Text;
    FName = {};
    FElementID = 0;
    FContent = QByteArrayView(start, end - start);
    finish(start, end);
}

// Text between tags is mostly short: one block holds its end, and a library
// call would cost more than the search. A "<" that opens no markup is text;
// from is then the byte after it.
bool Tokenizer::readText(const char* start, const char* from)
{
    using namespace bytescan;
    if (FEnd - from >= kBlockSize) {
        const Block marks = equalTo(loadBlock(from), '<');
        if (anyMarked(marks)) {
            setText(start, from + firstMarked(marks));
            return true;
        }
        from += kBlockSize;
    }
    return readLongText(start, from);
}

bool Tokenizer::readLongText(const char* start, const char* from)
{
    const void* found = std::memchr(from, '<', size_t(FEnd - from));
    setText(start, found ? static_cast<const char*>(found) : FEnd);
    return true;
}

bool Tokenizer::readOtherMarkup(const char* start)
{
    const qsizetype left = FEnd - start;
    const char second = start[1];
    if (second == '?') {
        const QByteArrayView head(start + 2, std::min<qsizetype>(left - 2, 4));
        const bool declaration =
            head.size() >= 4 && bytescan::sameNameFolded(head.first(3), "xml") && isSpace(head[3]);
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
    return readText(start, start + 1);
}

// An unterminated comment, CDATA section or instruction runs to the end of the input.
void Tokenizer::readUntil(const char* start, QByteArrayView terminator, PieceKind kind,
                          qsizetype contentOffset)
{
    const char* contentStart = std::min(start + contentOffset, FEnd);
    const char* close = find(contentStart, FEnd, terminator);
    const char* contentEnd = close ? close : FEnd;
    FKind = kind;
    FName = {};
    FElementID = 0;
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
    FName = {};
    FElementID = 0;
    FContent = QByteArrayView(start + 2, pos - start - 2);
    finish(start, pos < FEnd ? pos + 1 : FEnd);
}

// Each attribute is written once, whole, and takes its slot without looking:
// the slots are free when a tag starts. The attributes come first, so that a
// full list can still go back and start again out of line: growing it here
// would need registers saved on every tag.
bool Tokenizer::readCachedElement(const char* start, const TagCache::Tag& tag)
{
    for (int index = 0; index < tag.attributeCount; ++index) {
        if (FAttributes.size() == FAttributes.capacity()) [[unlikely]]
            return readCachedElementAfterGrowing(start, tag);
        const TagCache::TagAttribute& cached = tag.attributes[size_t(index)];
        const QByteArrayView value = cached.valueOffset != 0
                                         ? QByteArrayView(start + cached.valueOffset, cached.valueSize)
                                         : QByteArrayView();
        FAttributes.push_back({QByteArrayView(start + cached.nameOffset, cached.nameSize), value,
                               cached.quote, false, -1, cached.id});
        if (cached.firstOfID)
            FAttributeSlots[slotOf(cached.id)] = index;
    }
    FKind = tag.emptyTag ? PieceKind::EmptyTag : PieceKind::StartTag;
    FName = QByteArrayView(start + 1, tag.nameSize);
    FContent = {};
    FElementID = tag.elementID;
    if (!tag.emptyTag)
        openElement();
    finish(start, start + tag.size);
    return true;
}

bool Tokenizer::readCachedElementAfterGrowing(const char* start, const TagCache::Tag& tag)
{
    clearAttributes();
    FAttributes.reserve(TagCache::kMostAttributes);
    return readCachedElement(start, tag);
}

void Tokenizer::addToCache(const char* start, qsizetype size)
{
    TagCache::Tag* const added = FTags.add(start, size);
    if (!added)
        return;
    TagCache::Tag& tag = *added;
    tag.nameSize = quint8(FName.size());
    tag.emptyTag = FKind == PieceKind::EmptyTag;
    tag.elementID = FElementID;
    tag.attributeCount = quint8(FAttributes.size());
    for (size_t index = 0; index < FAttributes.size(); ++index) {
        const Attribute& attribute = FAttributes[index];
        TagCache::TagAttribute& cached = tag.attributes[index];
        cached.nameOffset = quint8(attribute.name.data() - start);
        cached.nameSize = quint8(attribute.name.size());
        cached.valueOffset = attribute.rawValue.data() ? quint8(attribute.rawValue.data() - start) : 0;
        cached.valueSize = quint8(attribute.rawValue.size());
        cached.quote = attribute.quote;
        cached.id = attribute.id;
        cached.firstOfID = attribute.id != 0 && FAttributeSlots[slotOf(attribute.id)] == int(index);
    }
}

// A tag cut off by the end of the input stays text, with the attributes it read dropped.
bool Tokenizer::readNewElement(const char* start, qsizetype cacheSize)
{
    const char* pos = start + 1;
    const char* nameEnd = skipName(pos, FEnd, FLastByteEndsNames);
    FName = QByteArrayView(pos, nameEnd - pos);
    FContent = {};
    pos = readAttributes(nameEnd);
    if (pos >= FEnd)
        return readTagAsText(start);
    if (*pos == '/') {
        FKind = PieceKind::EmptyTag;
        pos = skipSpace(pos + 1, FEnd);
        if (pos >= FEnd || *pos != '>')
            return readTagAsText(start);
    } else {
        FKind = PieceKind::StartTag;
    }
    FElementID = FElementIDs.find(FName, FEnd);
    if (FKind == PieceKind::StartTag)
        openElement();
    finish(start, pos + 1);
    if (FPos == start + cacheSize && qsizetype(FAttributes.size()) <= TagCache::kMostAttributes)
        addToCache(start, cacheSize);
    return true;
}

bool Tokenizer::readTagAsText(const char* start)
{
    clearAttributes();
    return readText(start, start + 1);
}

// Returns the "/" or ">" that ends the tag, or the end of the input.
const char* Tokenizer::readAttributes(const char* pos)
{
    while (true) {
        pos = skipSpace(pos, FEnd);
        if (pos >= FEnd || *pos == '>')
            return pos;
        if (*pos == '/') {
            const char* after = skipSpace(pos + 1, FEnd);
            if (after >= FEnd || *after == '>')
                return pos;
            pos = after; // a stray "/" inside the tag
            continue;
        }
        const char* nameStart = pos;
        pos = skipName(pos, FEnd, FLastByteEndsNames);
        if (pos == nameStart) {
            ++pos; // a stray "=" or quote
            continue;
        }
        const quint32 id = FAttributeIDs->find(nameStart, pos - nameStart, FEnd);
        if (id != 0 && FAttributeSlots[slotOf(id)] < 0)
            FAttributeSlots[slotOf(id)] = int(FAttributes.size());
        Attribute& attribute = FAttributes.emplace_back(
            Attribute{QByteArrayView(nameStart, pos - nameStart), {}, 0, false, -1, id});
        // "=" and the quote nearly always follow without spaces.
        const char* afterName = pos < FEnd && *pos == '=' ? pos : skipSpace(pos, FEnd);
        if (afterName >= FEnd || *afterName != '=')
            continue;
        pos = afterName + 1;
        if (pos < FEnd && *pos != '"' && *pos != '\'')
            pos = skipSpace(pos, FEnd);
        if (pos < FEnd && (*pos == '"' || *pos == '\'')) {
            attribute.quote = *pos;
            const char* close = findQuote(pos + 1, FEnd, attribute.quote);
            if (close >= FEnd)
                return FEnd; // the tag stays text, which drops its attributes
            attribute.rawValue = QByteArrayView(pos + 1, close - pos - 1);
            pos = close + 1;
            continue;
        }
        const char* valueStart = pos;
        while (pos < FEnd && !isSpace(*pos) && *pos != '>')
            ++pos;
        attribute.quote = '"';
        attribute.rawValue = QByteArrayView(valueStart, pos - valueStart);
    }
}

void Tokenizer::openElement()
{
    FOpenElements[FDepth % FOpenElements.size()] = {FName.data(), quint32(FName.size()), FElementID};
    ++FDepth;
}

// The open element's bytes are all name bytes, so the name ends at the ">" after them.
// Names longer than a block take the long way, which reads them the same: comparing
// them here would need a library call, and its saved registers on every piece.
bool Tokenizer::readOpenEndElement(const char* start)
{
    if (FDepth == 0)
        return false;
    --FDepth;
    const OpenElement& open = FOpenElements[FDepth % FOpenElements.size()];
    const char* pos = start + 2;
    const char* close = pos + open.size;
    if (open.size > bytescan::kBlockSize || close >= FEnd || *close != '>' ||
        !bytescan::sameBytes(pos, open.name, open.size))
        return false;
    FKind = PieceKind::EndTag;
    FName = QByteArrayView(pos, open.size);
    FContent = {};
    FElementID = open.id;
    finish(start, close + 1);
    return true;
}

bool Tokenizer::readOtherEndElement(const char* start)
{
    const char* pos = start + 2;
    const char* nameEnd = skipName(pos, FEnd, FLastByteEndsNames);
    // Nearly every end tag closes right after its name.
    const char* close = nameEnd < FEnd && *nameEnd == '>'
                            ? nameEnd
                            : static_cast<const char*>(std::memchr(nameEnd, '>', size_t(FEnd - nameEnd)));
    if (!close)
        return readText(start, start + 1);
    FKind = PieceKind::EndTag;
    FName = QByteArrayView(pos, nameEnd - pos);
    FContent = {};
    FElementID = FElementIDs.find(FName, FEnd);
    finish(start, close + 1);
    return true;
}

QString Tokenizer::attributeValue(int index) const
{
    const Attribute& attribute = FAttributes[size_t(index)];
    if (attribute.changedValue >= 0)
        return changedValue(attribute);
    return FDecoded.string(attribute.rawValue, true, FEnd);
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
    if (!attribute.name.isEmpty()) {
        attribute.id = id;
        if (FAttributeSlots[slotOf(id)] < 0)
            FAttributeSlots[slotOf(id)] = int(FAttributes.size());
    }
    FAttributes.push_back(attribute);
    FTagModified = true;
}

void Tokenizer::removeAttributes(quint32 id)
{
    if (findAttribute(id) < 0)
        return;
    for (Attribute& attribute : FAttributes) {
        if (attribute.id == id)
            attribute.removed = true;
    }
    FAttributeSlots[slotOf(id)] = -1;
    FTagModified = true;
}

QString Tokenizer::text() const
{
    return FDecoded.string(FContent, FKind == PieceKind::Text, FEnd);
}

} // namespace xml
