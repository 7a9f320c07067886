#pragma once

#include "project/xml/QZXmlVocabulary.h"
#include "project/xml/XmlTokenizer.h"
#include "richtext/model/RVStyle.h"
#include "topic/QZXML.h"
#include "topic/QZXMLStyleCache.h"

// What a paragraph or list item being read carries along.
struct TQZXML::TReadState
{
    rv::TRVStyle* RVS = nullptr;
    TQZXMLListIDs* LIds = nullptr;
    int PStyle = -1;
    // The paragraph's own text style, and that of an open text element.
    int ParaFStyle = -1;
    int FStyle = -1;
    int LStyle = -1;
    int LLevel = -1;
    // The next item begins a paragraph, which begins on a new page.
    bool NewLine = true;
    bool PageBreakBefore = false;
    bool InText = false;
    bool AfterTable = true;

    void ItemAdded()
    {
        NewLine = false;
        PageBreakBefore = false;
    }
};

// No style's name. Not a local static: each call would check whether that was made yet.
inline constinit const QString kNoStyleName;
// The name of a paragraph style, empty for none; valid while the style is. Inline, as are the
// checks below: they run for every paragraph or element read.
inline const QString& ParaStyleName(const rv::TRVStyle* RVS, int PStyle)
{
    if (!RVS || PStyle < 0 || PStyle >= RVS->ParaStyles().Count())
        return kNoStyleName;
    return RVS->ParaStyles()[PStyle].StyleName;
}
// The style text asks for a page break before the element.
bool StyleTextHasPageBreak(QString Style);
// The element's style asks for a page break before it. Most elements have no style text.
inline bool StyleHasPageBreak(const xml::Tokenizer& Parser)
{
    const int index = Parser.findAttribute(xa::Style);
    return index >= 0 && StyleTextHasPageBreak(Parser.attributeValue(index));
}

inline bool IsTag(const xml::Tokenizer& Parser)
{
    return Parser.kind() == xml::PieceKind::StartTag || Parser.kind() == xml::PieceKind::EmptyTag;
}

inline bool IsEndOf(const xml::Tokenizer& Parser, quint32 Element)
{
    return Parser.kind() == xml::PieceKind::EndTag && Parser.elementID() == Element;
}
