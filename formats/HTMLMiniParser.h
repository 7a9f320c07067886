#pragma once

#include "formats/HTMLMiniParserItems.h"

#include <QByteArrayView>
#include <functional>
#include <memory>

// An item of a parse as runs of the parser's Memory, for readers that look at each item once
// and keep nothing.
struct THTMLItemView
{
    enum TKind
    {
        Text,
        Tag,
        Comment,
        ServerScript
    };
    TKind Kind = Text;
    // The run its item would hold: a tag's content between "<" and ">", a comment's between
    // "<!--" and "-->", a text's bytes.
    QByteArrayView Bytes;
    // A tag's name as GetName gives it; empty for the other kinds.
    QByteArrayView Name;
};

// A small, forgiving tokenizer for HTML held as 8-bit bytes, as help sitemaps are read: it
// cuts Memory into a flat list of tags with their parameters, texts, comments and server
// scripts, in buffer order. It builds no tree, decodes no entities and changes no case.
// A fault is reported to OnOnHTMLParseError and ends the parse, keeping the items found so
// far; nothing raises.
class THTMLParser
{
public:
    // Sitemaps come from outside: more bytes or more items end the parse with "too large".
    static constexpr qsizetype MaxMemorySize = 16 * 1024 * 1024;
    static constexpr std::size_t MaxItemCount = 1000000;

    THTMLParser() = default;
    THTMLParser(const THTMLParser&) = delete;
    THTMLParser& operator=(const THTMLParser&) = delete;

    const TOnHTMLParseError& OnOnHTMLParseError() const { return fOnHTMLParseError; }
    void SetOnOnHTMLParseError(TOnHTMLParseError AValue) { fOnHTMLParseError = std::move(AValue); }
    // With the check on, a buffer without "<html", "<script" or "<body" is one text item.
    bool CheckDeclaration() const { return fCheckDeclaration; }
    void SetCheckDeclaration(bool AValue) { fCheckDeclaration = AValue; }

    // Parses all of Memory into parsed, dropping the items of a previous run. The items
    // read Memory: they stay valid while it is unchanged.
    void Execute();
    // The same parse, with the same limits and faults, building no items: AVisit sees each
    // one in buffer order, and its runs stay valid while Memory is unchanged. A tag's
    // parameters are read, when wanted, by formats::forEachHtmlParam.
    void Scan(const std::function<void(const THTMLItemView&)>& AVisit);

    QByteArray Memory;
    std::vector<std::unique_ptr<THTMLItem>> parsed;

private:
    void Run();
    bool ReadMarkup(QByteArrayView AData);
    bool ReadText(QByteArrayView AData);
    bool AddMarkupItem();
    bool AddTextBeforeLT();
    bool HasRoomForItem();
    bool AddItem(THTMLItemView::TKind AKind, qsizetype APosition, qsizetype ALength);
    void Report(const char* AErrorInfo, qsizetype ARawStart);

    TOnHTMLParseError fOnHTMLParseError;
    bool fCheckDeclaration = true;
    const std::function<void(const THTMLItemView&)>* fVisit = nullptr;
    std::size_t fItemCount = 0;
    // A run of Memory: the name of the last tag read.
    QByteArrayView LastTagName;
    qsizetype LTPos = 0;
    qsizetype GTPos = 0;
    qsizetype LastGTPos = -1;
};
