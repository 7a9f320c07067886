#include "project/styles/QZAttrParser.h"

#include "core/QZTrim.h"
#include "platform/codepage/CodePage.h"
#include "project/xml/QZXmlVocabulary.h"

#include <array>

// PFinal starts at the text length and shrinks each time a comment is cut out of FText.
TQZAttrParser::TQZAttrParser(const QString& ASource) : FText(ASource), PFinal(int(ASource.size())) {}

bool TQZAttrParser::AtEnd(int APos) const
{
    // A NUL character ends the text early, just like the real end.
    return APos >= PFinal || FText.at(APos).unicode() == 0;
}

bool TQZAttrParser::Follows(int APos, QStringView AText) const
{
    return QStringView(FText).sliced(APos, PFinal - APos).startsWith(AText);
}

bool TQZAttrParser::ReadToken()
{
    if (FText.isEmpty() || PRun > PFinal)
        return false;
    const int start = PRun;
    while (true) {
        // The text left before the end is returned once as the last token; Final makes the next
        // call return false.
        if (AtEnd(PRun)) {
            if (Final)
                return false;
            SetLastToken(start, PRun);
            Final = true;
            return true;
        }
        const QChar ch = FText.at(PRun);
        if (ch == u';') {
            SetToken(start, PRun, itSimple);
            PRun += 1;
            return true;
        }
        // "-->" and "<!--" separate tokens like ';', and the whole separator is skipped.
        if (ch == u'-' && Follows(PRun + 1, u"->")) {
            SetToken(start, PRun, itSimple);
            PRun += 3;
            return true;
        }
        if (ch == u'<' && Follows(PRun + 1, u"!--")) {
            SetToken(start, PRun, itSimple);
            PRun += 4;
            return true;
        }
        if (ch == u'{') {
            SetToken(start, PRun, itHead);
            PRun += 1;
            return true;
        }
        // '}' marks its token as last, but scanning goes on after it, so later blocks are still
        // read.
        if (ch == u'}') {
            SetLastToken(start, PRun);
            PRun += 1;
            return true;
        }
        if (ch == u'/' && Follows(PRun + 1, u"*")) {
            CutComment(start);
            return true;
        }
        ++PRun;
    }
}

void TQZAttrParser::SetToken(int AStart, int AEnd, TCSSItemType AType)
{
    FItem = TrimControls(FText.mid(AStart, AEnd - AStart));
    FItemType = AType;
    SplitDeclaration();
}

void TQZAttrParser::SetLastToken(int AStart, int AEnd)
{
    // The type is chosen from the trimmed text, so a token of blanks only becomes itEmptyLast.
    const QString text = TrimControls(FText.mid(AStart, AEnd - AStart));
    SetToken(AStart, AEnd, text.isEmpty() ? itEmptyLast : itLast);
}

// The comment leaves the text, so the token it interrupted is read again without it.
void TQZAttrParser::CutComment(int ATokenStart)
{
    const int commentStart = PRun;
    const qsizetype close = FText.indexOf(u"*/", commentStart + 2);
    const int commentEnd = close < 0 || close + 2 > PFinal ? PFinal : int(close) + 2;
    SetToken(commentStart, commentEnd, itComment);
    FText.remove(commentStart, commentEnd - commentStart);
    PFinal -= commentEnd - commentStart;
    PRun = ATokenStart;
}

void TQZAttrParser::SplitDeclaration()
{
    FTagID = 0;
    FValue.clear();
    // Only simple and last tokens hold declarations; every other type leaves TagID 0 and Value
    // empty.
    if (FItemType != itSimple && FItemType != itLast)
        return;
    const qsizetype colon = FItem.indexOf(u':');
    if (colon < 0)
        return;
    // The name is the text before the first colon and the value everything after it: " font-size :
    // 12pt " gives name "font-size" and value "12pt".
    FTagID = qint32(XmlAttributeID(QStringView(TrimControls(FItem.left(colon)))));
    FValue = TrimControls(FItem.mid(colon + 1));
}

namespace {

QStringView TrimmedControls(QStringView AText)
{
    qsizetype first = 0;
    qsizetype last = AText.size();
    // Every character up to 0x20 counts as a control or blank, at both ends; the result is a view,
    // not a copy.
    while (first < last && AText[first].unicode() <= 0x20)
        ++first;
    while (last > first && AText[last - 1].unicode() <= 0x20)
        --last;
    return AText.sliced(first, last - first);
}

// The vocabulary holds ASCII names only; short names are looked up from the stack.
quint32 AttributeIDOf(QStringView AName)
{
    char bytes[64];
    if (AName.size() > qsizetype(sizeof bytes))
        return XmlAttributeID(AName);
    for (qsizetype index = 0; index < AName.size(); ++index) {
        const char16_t unit = AName[index].unicode();
        if (unit > 0x7F)
            return 0;
        bytes[index] = char(unit);
    }
    return XmlAttributeID(QByteArrayView(bytes, AName.size()));
}

// The characters where the text or a token may end, a token start anew, or its value start.
constexpr std::array<bool, 128> kScanStops = [] {
    // '-' and '<' stop the scan only to check for "->" or "!--" after them; otherwise the scan
    // steps past them.
    std::array<bool, 128> stops{};
    for (const char ch : {'\0', ';', '}', '{', '-', '<', ':'})
        stops[size_t(ch)] = true;
    return stops;
}();

// The text holds "/*"; a '*' is rare in style text and looked for by the fast search.
bool HasCommentStart(QStringView AText)
{
    // The search starts at 1 because a '*' at 0 has no '/' before it; indexOf gives -1 when
    // nothing is left, which ends the loop.
    for (qsizetype star = AText.indexOf(u'*', 1); star > 0; star = AText.indexOf(u'*', star + 1)) {
        if (AText[star - 1] == u'/')
            return true;
    }
    return false;
}

} // namespace

TQZDeclarations::TQZDeclarations(QStringView AStyleText) : FText(AStyleText)
{
    // Without comments no copy is made, so the caller's text must outlive this object.
    if (HasCommentStart(AStyleText))
        FParser = std::make_unique<TQZAttrParser>(AStyleText.toString());
}

TQZDeclarations::~TQZDeclarations() = default;

bool TQZDeclarations::Next()
{
    if (!FParser)
        return NextInPlace();
    // The parser's tokens with TagID 0 (heads, comments, unknown names, tokens without ':') are
    // skipped.
    while (FParser->ReadToken()) {
        if (FParser->TagID() != 0) {
            FTagID = quint32(FParser->TagID());
            FValue = FParser->Value();
            return true;
        }
    }
    return false;
}

// The length of the separator that ends a token at APos: ";", "}", "-->" or "<!--"; 0 for none.
qsizetype TQZDeclarations::SeparatorLength(qsizetype APos) const
{
    const auto follows = [this, APos](QStringView AWhat) {
        // The bounds check keeps the compare inside FText, so "-" at the very end gives 0.
        return APos + 1 + AWhat.size() <= FText.size() && FText.sliced(APos + 1, AWhat.size()) == AWhat;
    };
    switch (FText[APos].unicode()) {
    case u';':
    case u'}':
        return 1;
    case u'-':
        return follows(u"->") ? 3 : 0;
    case u'<':
        return follows(u"!--") ? 4 : 0;
    default:
        return 0;
    }
}

// TQZAttrParser's tokens without copies. A NUL character ends the text early, and "{" starts
// a token anew.
bool TQZDeclarations::NextInPlace()
{
    const char16_t* const text = FText.utf16();
    const qsizetype size = FText.size();
    const auto isStop = [](char16_t ACh) { return ACh < kScanStops.size() && kScanStops[ACh]; };
    while (!FDone) {
        qsizetype start = FPos;
        qsizetype colon = -1;
        qsizetype pos = FPos;
        qsizetype tokenEnd = -1;
        // A token is scanned stop by stop until a NUL, the end or a separator closes it. For
        // "color:red; x", the colon is at 5, ';' ends the token at 9, and FPos moves to 10.
        while (tokenEnd < 0) {
            while (pos < size && !isStop(text[pos]))
                ++pos;
            if (pos == size || text[pos] == 0) {
                tokenEnd = pos;
                FDone = true;
            } else if (const qsizetype skip = SeparatorLength(pos); skip != 0) {
                tokenEnd = pos;
                FPos = pos + skip;
            } else {
                // Only the first colon splits name from value, so "a:b:c" gives value "b:c"; '{'
                // drops everything before it, head included.
                if (text[pos] == u':' && colon < 0) {
                    colon = pos;
                } else if (text[pos] == u'{') {
                    start = pos + 1;
                    colon = -1;
                }
                ++pos;
            }
        }
        // A token without a colon or with an unknown name is skipped. FPos has already moved past
        // it, and FDone stops the loop once the end was reached.
        if (colon < 0)
            continue;
        const quint32 tagID = AttributeIDOf(TrimmedControls(FText.sliced(start, colon - start)));
        if (tagID == 0)
            continue;
        FTagID = tagID;
        FValue = TrimmedControls(FText.sliced(colon + 1, tokenEnd - colon - 1));
        return true;
    }
    return false;
}

QByteArray DeclarationBytes(QStringView AValue)
{
    // ASCII is the same in the code page; other text goes through it.
    QByteArray bytes(AValue.size(), Qt::Uninitialized);
    // The first non-ASCII character throws away the ASCII bytes copied so far and converts the
    // whole value.
    char* out = bytes.data();
    for (const QChar ch : AValue) {
        if (ch.unicode() > 0x7F)
            return platform::codepage::fromUnicode(AValue, platform::codepage::ansiCodePage());
        *out++ = char(ch.unicode());
    }
    return bytes;
}

TQZDeclarationBytes::TQZDeclarationBytes(QStringView AValue)
{
    // Values of up to 64 ASCII characters are copied into FBuffer, and FBytes only points at it
    // through fromRawData. Longer or non-ASCII values get their own array.
    if (AValue.size() <= qsizetype(sizeof FBuffer)) {
        char* out = FBuffer;
        for (const QChar ch : AValue) {
            if (ch.unicode() > 0x7F) {
                FBytes = DeclarationBytes(AValue);
                return;
            }
            *out++ = char(ch.unicode());
        }
        FBytes = QByteArray::fromRawData(FBuffer, AValue.size());
        return;
    }
    FBytes = DeclarationBytes(AValue);
}
