#pragma once

#include "core/json/JSONTokenizer.h"

// Reads plain JSON text (an object or array of double-quoted names and texts, numbers and
// the three literals) by recursive descent, far faster than the character machine. On
// anything else (lenient forms, comments, errors, a value the end of the text cuts off,
// the nesting limit) it gives up, having changed nothing the machine goes on from, and
// the machine reads the text from its start.
class TJSONDescentParser
{
public:
    // len -1 reads up to the terminating zero.
    TJSONDescentParser(TJSONTokenizer& tok, const char16_t* str, int len);

    // The value, and in stop the offset of the first character after the blanks that follow it.
    bool Read(IJSONObject& value, int& stop);

private:
    char16_t Peek() const { return p == end ? u'\0' : *p; }
    void SkipBlanks();
    bool Value(int depth, IJSONObject& value);
    bool Array(int depth, IJSONObject& value);
    bool Object(int depth, IJSONObject& value);
    bool Text(IJSONObject& value);
    bool Name(QString& name);
    bool Quoted(const char16_t*& text, int& size);
    const char16_t* RunEnd() const;
    const char16_t* ClosingQuote() const;
    int Unescape(const char16_t* close, char16_t* out) const;
    bool Literal(const char16_t* word, int size);
    bool Number(IJSONObject& value);

    TJSONTokenizer& tok;
    const char16_t* str;
    // Null for a text that ends with a zero.
    const char16_t* end;
    const char16_t* p;
};
