#pragma once

#include "formats/HTMLMiniParserItems.h"

#include <memory>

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

    QByteArray Memory;
    std::vector<std::unique_ptr<THTMLItem>> parsed;

private:
    bool ReadMarkup(QByteArrayView AData);
    bool ReadText(QByteArrayView AData);
    bool AddMarkupItem();
    bool AddTextBeforeLT();
    bool HasRoomForItem();
    void Report(const char* AErrorInfo, qsizetype ARawStart);

    TOnHTMLParseError fOnHTMLParseError;
    bool fCheckDeclaration = true;
    QByteArray LastTagName;
    qsizetype LTPos = 0;
    qsizetype GTPos = 0;
    qsizetype LastGTPos = -1;
};
