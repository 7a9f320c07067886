#include "project/styles/QZAttrParser.h"

#include "core/QZTrim.h"
#include "platform/codepage/CodePage.h"
#include "project/xml/QZXmlVocabulary.h"

TQZAttrParser::TQZAttrParser(const QString& ASource) : FText(ASource), PFinal(int(ASource.size())) {}

bool TQZAttrParser::AtEnd(int APos) const
{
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
    if (FItemType != itSimple && FItemType != itLast)
        return;
    const qsizetype colon = FItem.indexOf(u':');
    if (colon < 0)
        return;
    FTagID = qint32(XmlAttributeID(QStringView(TrimControls(FItem.left(colon)))));
    FValue = TrimControls(FItem.mid(colon + 1));
}

namespace {

QStringView TrimmedControls(QStringView AText)
{
    qsizetype first = 0;
    qsizetype last = AText.size();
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

template <class Handler> void Declare(QStringView AToken, const Handler& AHandler)
{
    const qsizetype colon = AToken.indexOf(u':');
    if (colon < 0)
        return;
    const quint32 tagID = AttributeIDOf(TrimmedControls(AToken.first(colon)));
    if (tagID != 0)
        AHandler(tagID, TrimmedControls(AToken.sliced(colon + 1)));
}

// TQZAttrParser's tokens without copies; comments, which change the text, are left to it.
template <class Handler> void ScanDeclarations(QStringView AText, const Handler& AHandler)
{
    qsizetype end = AText.indexOf(QChar(0));
    if (end < 0)
        end = AText.size();
    qsizetype start = 0;
    qsizetype pos = 0;
    const auto follows = [AText](qsizetype APos, QStringView AWhat) {
        return AText.sliced(APos).startsWith(AWhat);
    };
    while (pos < end) {
        const char16_t ch = AText[pos].unicode();
        qsizetype skip = 0;
        if (ch == u';' || ch == u'}')
            skip = 1;
        else if (ch == u'-' && follows(pos + 1, u"->"))
            skip = 3;
        else if (ch == u'<' && follows(pos + 1, u"!--"))
            skip = 4;
        if (skip != 0) {
            Declare(AText.sliced(start, pos - start), AHandler);
            pos += skip;
            start = pos;
        } else if (ch == u'{') {
            ++pos;
            start = pos;
        } else {
            ++pos;
        }
    }
    Declare(AText.sliced(start, end - start), AHandler);
}

// The text holds "/*"; a '*' is rare in style text and looked for by the fast search.
bool HasCommentStart(QStringView AText)
{
    for (qsizetype star = AText.indexOf(u'*', 1); star > 0; star = AText.indexOf(u'*', star + 1)) {
        if (AText[star - 1] == u'/')
            return true;
    }
    return false;
}

} // namespace

void ForEachDeclaration(const QString& AStyleText,
                        const std::function<void(quint32 ATagID, QStringView AValue)>& AHandler)
{
    if (!HasCommentStart(AStyleText)) {
        ScanDeclarations(QStringView(AStyleText), AHandler);
        return;
    }
    TQZAttrParser parser(AStyleText);
    while (parser.ReadToken()) {
        if (parser.TagID() != 0)
            AHandler(quint32(parser.TagID()), parser.Value());
    }
}

QByteArray DeclarationBytes(QStringView AValue)
{
    // ASCII is the same in the code page; other text goes through it.
    QByteArray bytes(AValue.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar ch : AValue) {
        if (ch.unicode() > 0x7F)
            return platform::codepage::fromUnicode(AValue, platform::codepage::ansiCodePage());
        *out++ = char(ch.unicode());
    }
    return bytes;
}
