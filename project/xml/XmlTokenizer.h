#pragma once

#include "project/xml/XmlAttributeIDTable.h"
#include "project/xml/XmlCharset.h"
#include "project/xml/XmlDecodeBuffer.h"
#include "project/xml/XmlElementIDCache.h"
#include "project/xml/XmlEntities.h"
#include "project/xml/XmlTagCache.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <vector>

namespace xml {

enum class PieceKind
{
    None,
    Text,
    CData,
    StartTag,
    EndTag,
    EmptyTag,
    Declaration,
    ProcessingInstruction,
    Comment,
    DocumentType
};

// One attribute of the current element. Name and raw value point into the
// tokenizer's buffer (or the vocabulary for added ones); a changed attribute
// is written anew with the tokenizer's changedValue().
struct Attribute
{
    QByteArrayView name;
    QByteArrayView rawValue;
    char quote = '"'; // 0: written without a value
    bool removed = false;
    int changedValue = -1; // index of the new value; -1 while unchanged
    quint32 id = 0;        // vocabulary number of the name; 0 for a foreign name
};

// A lenient pull tokenizer. It works on UTF-8 bytes (other Unicode inputs are
// converted once), keeps the raw slice of every piece for byte-exact copies,
// decodes the five predefined entities and numeric references and nothing else:
// a document type declaration is passed over as one piece and never expanded.
class Tokenizer
{
public:
    void setInput(const QByteArray& bytes);
    // Input that is already text: read as UTF-8 without looking for a mark.
    void setText(const QString& text);
    // Lets only the byte-order mark choose the decoding: unmarked input is then
    // UTF-8 whatever it looks like or declares. Takes effect at the next setInput.
    void setDecodeByMarkOnly(bool value) { FDecodeByMarkOnly = value; }

    ByteOrderMark bom() const { return FBom; }
    Charset charset() const { return FCharset; }

    // Moves to the next piece; false at the end of the input.
    bool next();

    PieceKind kind() const { return FKind; }
    bool isElement() const
    {
        return FKind == PieceKind::StartTag || FKind == PieceKind::EndTag || FKind == PieceKind::EmptyTag;
    }
    // The piece as it stands in the input (UTF-8).
    QByteArrayView raw() const { return FRaw; }
    // Where the piece starts: bytes of UTF-8 text from the first character after the mark.
    qsizetype pieceOffset() const { return FRaw.data() - FTextStart; }

    // Elements.
    QByteArrayView name() const { return FName; }
    quint32 elementID() const { return FElementID; }
    const std::vector<Attribute>& attributes() const { return FAttributes; }
    const QString& changedValue(const Attribute& attribute) const
    {
        return FChangedValues[size_t(attribute.changedValue)];
    }
    // Index of the first live attribute with that vocabulary number, or -1.
    int findAttribute(quint32 id) const
    {
        const size_t slot = slotOf(id);
        return slot < FAttributeSlots.size() ? FAttributeSlots[slot] : -1;
    }
    QString attributeValue(int index) const;
    // The same without a string of its own: valid until the next piece.
    QStringView attributeValueView(int index) const
    {
        const Attribute& attribute = FAttributes[size_t(index)];
        if (attribute.changedValue >= 0)
            return changedValue(attribute);
        return FDecoded.view(attribute.rawValue, true, FEnd);
    }
    void setAttributeValue(int index, const QString& value);
    void addAttribute(quint32 id, const QString& value);
    void removeAttributes(quint32 id);
    // An attribute was changed, added or removed since the piece was read.
    bool tagModified() const { return FTagModified; }

    // Text and CDATA: the content, entities decoded for text.
    QString text() const;
    // The same, telling whether folding white space could change it (see FoldableSpace).
    QString text(bool& foldableSpace) const
    {
        return FDecoded.string(FContent, FKind == PieceKind::Text, FEnd, foldableSpace);
    }
    // The same without a string of its own: valid until the next piece.
    QStringView textView() const { return FDecoded.view(FContent, FKind == PieceKind::Text, FEnd); }
    QByteArrayView content() const { return FContent; }

private:
    // Numbers outside the vocabulary have none of the slots.
    static size_t slotOf(quint32 id) { return quint32(id - AttributeIDTable::kFirstID); }
    inline void clearAttributes();
    [[gnu::noinline]] void dropChangedValues();
    // next() reaches the readers that are out of line by a jump, so that it
    // saves no registers for what they need.
    [[gnu::noinline]] bool readEnd();
    inline bool readText(const char* start, const char* from);
    [[gnu::noinline]] bool readLongText(const char* start, const char* from);
    inline void setText(const char* start, const char* end);
    [[gnu::noinline]] bool readOtherMarkup(const char* start);
    void readUntil(const char* start, QByteArrayView terminator, PieceKind kind, qsizetype contentOffset);
    void readDeclaration(const char* start);
    [[gnu::noinline]] bool readCachedElement(const char* start, const TagCache::Tag& tag);
    [[gnu::noinline]] bool readCachedElementAfterGrowing(const char* start, const TagCache::Tag& tag);
    [[gnu::noinline]] bool readNewElement(const char* start, qsizetype cacheSize);
    bool readTagAsText(const char* start);
    void addToCache(const char* start, qsizetype size);
    [[gnu::always_inline]] inline const char* readAttributes(const char* pos);
    inline void openElement();
    inline bool readOpenEndElement(const char* start);
    [[gnu::noinline]] bool readOtherEndElement(const char* start);
    inline void finish(const char* start, const char* end);

    QByteArray FData;
    const char* FPos = nullptr;
    const char* FEnd = nullptr;
    const char* FTextStart = nullptr;
    bool FDecodeByMarkOnly = false;
    bool FLastByteEndsNames = false;
    ByteOrderMark FBom = ByteOrderMark::Unknown;
    Charset FCharset = Charset::Utf8;

    PieceKind FKind = PieceKind::None;
    QByteArrayView FRaw;
    QByteArrayView FName;
    QByteArrayView FContent;
    quint32 FElementID = 0;
    // The names of the open elements, deepest last: an end tag that spells its
    // element's name again needs neither a name scan nor a lookup. Deeper
    // elements overwrite shallow ones, whose end tags then take the long way.
    struct OpenElement
    {
        const char* name = nullptr;
        quint32 size = 0;
        quint32 id = 0;
    };
    std::array<OpenElement, 64> FOpenElements;
    size_t FDepth = 0;
    ElementIDCache FElementIDs;
    TagCache FTags;
    bool FTagModified = false;
    std::vector<Attribute> FAttributes;
    // By vocabulary number: filled while a tag is read, so readers' questions cost one look.
    const AttributeIDTable* FAttributeIDs = &AttributeIDTable::instance();
    std::vector<int> FAttributeSlots = std::vector<int>(FAttributeIDs->count(), -1);
    std::vector<QString> FChangedValues;
    mutable DecodeBuffer FDecoded;
};

} // namespace xml
