#include "project/styles/QZAttrParser.h"

#include "core/QZTrim.h"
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

void ForEachDeclaration(const QString& AStyleText,
                        const std::function<void(quint32 ATagID, const QString& AValue)>& AHandler)
{
    TQZAttrParser parser(AStyleText);
    while (parser.ReadToken()) {
        if (parser.TagID() != 0)
            AHandler(quint32(parser.TagID()), parser.Value());
    }
}
