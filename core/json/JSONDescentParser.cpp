/*
 * Reads JSON by recursive descent over a UTF-16 buffer that ends either at end or, when end is
 * null, at a zero. Read starts only on an array or object. Array and Object call Value for each
 * entry and push the finished entries onto the tokenizer's shared plainItems and plainMembers
 * vectors. Each container then adopts its slice from the index it noted at its start, so nested
 * containers use the same vectors in stack order. Strings without escapes are copied straight from
 * the input; escaped ones are resolved in tok.pb. Any false unwinds to Read, which discards
 * everything pushed.
 */
#include "core/json/JSONDescentParser.h"
#include "core/json/JSONArray.h"
#include "core/json/JSONNumberLiteral.h"
#include "core/json/JSONObject.h"
#include "core/json/JSONParseMachine.h"

#include "core/delphi/FloatText.h"

#include <algorithm>

namespace {

inline bool IsBlank(char16_t c)
{
    // Checking c <= ' ' first keeps IsWhitespace off most characters.
    return c <= u' ' && IsWhitespace(c);
}

// Where a literal word goes on as a bare word, which the machine reads.
inline bool WordGoesOn(char16_t c)
{
    return c == u'.' || c == u'_' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c >= 0x100;
}

} // namespace

// With a negative len, end stays null and p never equals it, so Peek returns the terminating zero,
// which no branch accepts.
TJSONDescentParser::TJSONDescentParser(TJSONTokenizer& tok, const char16_t* str, int len)
    : tok(tok), str(str), end(len >= 0 ? str + len : nullptr), p(str)
{}

bool TJSONDescentParser::Read(IJSONObject& value, int& stop)
{
    SkipBlanks();
    bool read = false;
    // A scalar at the top level is left to the machine.
    if (Peek() == u'[')
        read = Array(0, value);
    else if (Peek() == u'{')
        read = Object(0, value);
    if (read) {
        SkipBlanks();
        // A '/' after the value could open a comment, which only the machine reads.
        read = Peek() != u'/';
    }
    if (!read) {
        // Drops the entries pushed before the failure, together with the partly built value.
        tok.plainItems.clear();
        tok.plainMembers.clear();
        value.reset();
        return false;
    }
    stop = int(p - str);
    return true;
}

void TJSONDescentParser::SkipBlanks()
{
    while (p != end && IsBlank(*p))
        ++p;
}

bool TJSONDescentParser::Value(int depth, IJSONObject& value)
{
    // At the end of the text Peek gives zero, which goes to Number and fails there.
    switch (Peek()) {
    case u'"':
        return Text(value);
    case u'[':
        return Array(depth, value);
    case u'{':
        return Object(depth, value);
    case u'n':
        if (!Literal(u"null", 4))
            return false;
        value = TJSONObject::Create(stNull);
        return true;
    case u't':
        if (!Literal(u"true", 4))
            return false;
        value = TJSONObject::CreateB(true);
        return true;
    case u'f':
        if (!Literal(u"false", 5))
            return false;
        value = TJSONObject::CreateB(false);
        return true;
    default:
        return Number(value);
    }
}

// A container at the deepest level may only be empty; its items would need a level more.
bool TJSONDescentParser::Array(int depth, IJSONObject& value)
{
    value = TJSONObject::Create(stArray);
    ++p;
    SkipBlanks();
    // Where this array's items start on the shared vector; nested arrays push theirs above it and
    // adopt them first.
    const size_t first = tok.plainItems.size();
    if (Peek() != u']') {
        // A non-empty container at level MaxDepth-1 would need its items one level deeper, past
        // the limit.
        if (depth >= TJSONTokenizer::MaxDepth - 1)
            return false;
        for (;;) {
            IJSONObject item;
            if (!Value(depth + 1, item))
                return false;
            tok.plainItems.push_back(std::move(item));
            SkipBlanks();
            const char16_t c = Peek();
            if (c == u']')
                break;
            if (c != u',')
                return false;
            ++p;
            SkipBlanks();
            // A comma before the closing bracket is allowed.
            if (Peek() == u']')
                break;
        }
    }
    ++p;
    // Hands the items pushed from index first on to the new array.
    value->AsArray()->Adopt(tok.plainItems, first);
    return true;
}

bool TJSONDescentParser::Object(int depth, IJSONObject& value)
{
    value = TJSONObject::Create(stObject);
    ++p;
    SkipBlanks();
    const size_t first = tok.plainMembers.size();
    if (Peek() != u'}') {
        if (depth >= TJSONTokenizer::MaxDepth - 1)
            return false;
        for (;;) {
            QString name;
            // Only double-quoted names are read here; bare or single-quoted names go to the
            // machine.
            if (Peek() != u'"' || !Name(name))
                return false;
            SkipBlanks();
            if (Peek() != u':')
                return false;
            ++p;
            SkipBlanks();
            IJSONObject member;
            if (!Value(depth + 1, member))
                return false;
            tok.plainMembers.push_back(TJSONEntry{std::move(name), std::move(member)});
            SkipBlanks();
            const char16_t c = Peek();
            if (c == u'}')
                break;
            if (c != u',')
                return false;
            ++p;
            SkipBlanks();
            if (Peek() == u'}')
                break;
        }
    }
    ++p;
    value->AsObject()->Adopt(tok.plainMembers, first);
    return true;
}

// The characters up to the next quote, backslash or zero, or to the end of the text.
const char16_t* TJSONDescentParser::RunEnd() const
{
    const char16_t* run = p;
    // A zero ends the run, so a zero inside a string sends Quoted down its escape path, where
    // ClosingQuote fails.
    while (run != end && *run != u'"' && *run != u'\\' && *run != 0)
        ++run;
    return run;
}

bool TJSONDescentParser::Text(IJSONObject& value)
{
    const char16_t* text = nullptr;
    int size = 0;
    if (!Quoted(text, size))
        return false;
    value = TJSONObject::CreateS(QString(reinterpret_cast<const QChar*>(text), size));
    return true;
}

bool TJSONDescentParser::Name(QString& name)
{
    const char16_t* text = nullptr;
    int size = 0;
    if (!Quoted(text, size))
        return false;
    name = tok.MemberName(text, size);
    return true;
}

// From the opening quote on. A text without escapes is left where it stands; one with
// escapes is resolved into the scratch buffer.
bool TJSONDescentParser::Quoted(const char16_t*& text, int& size)
{
    const char16_t* start = ++p;
    p = RunEnd();
    // A run that stops at a quote has no escapes, so the text points into the input itself.
    if (Peek() == u'"') {
        text = start;
        size = int(p - start);
        ++p;
        return true;
    }
    const char16_t* close = ClosingQuote();
    if (!close)
        return false;
    tok.pb.Reset();
    char16_t* out = tok.pb.Reserve(int(close - start));
    const int plain = int(p - start);
    std::copy(start, p, out);
    const int resolved = Unescape(close, out + plain);
    if (resolved < 0)
        return false;
    tok.pb.Commit(plain + resolved);
    text = tok.pb.Data();
    size = tok.pb.Position();
    // Resumes past the closing quote, not at p, which is still at the first backslash.
    p = close + 1;
    return true;
}

// The quote that ends the text, past escaped characters; null where the text has a zero
// or ends first.
const char16_t* TJSONDescentParser::ClosingQuote() const
{
    for (const char16_t* scan = p;; ++scan) {
        if (scan == end || *scan == 0)
            return nullptr;
        if (*scan == u'"')
            return scan;
        // A backslash skips the next character, so \" does not close the text. A backslash at the
        // end fails.
        if (*scan == u'\\' && (++scan == end || *scan == 0))
            return nullptr;
    }
}

// Resolves the escapes from here to the closing quote, which no escape can pass; -1 for a
// malformed hexadecimal escape.
int TJSONDescentParser::Unescape(const char16_t* close, char16_t* out) const
{
    char16_t* const first = out;
    for (const char16_t* scan = p; scan != close;) {
        const char16_t c = *scan++;
        if (c != u'\\') {
            *out++ = c;
            continue;
        }
        const char16_t escaped = *scan++;
        switch (escaped) {
        case u'b':
            *out++ = u'\b';
            break;
        case u'f':
            *out++ = u'\f';
            break;
        case u'n':
            *out++ = u'\n';
            break;
        case u'r':
            *out++ = u'\r';
            break;
        case u't':
            *out++ = u'\t';
            break;
        case u'u':
        case u'x': {
            // \x takes two digits, so "\x41" gives 0x41.
            const int digitCount = escaped == u'u' ? 4 : 2;
            char16_t unit = 0;
            for (int i = 0; i < digitCount; ++i) {
                const int digit = delphi::HexDigitValue(*scan++);
                if (digit < 0)
                    return -1;
                unit = char16_t(unit << 4 | digit);
            }
            *out++ = unit;
            break;
        }
        default:
            *out++ = escaped;
            break;
        }
    }
    return int(out - first);
}

// The word must be followed by a character within the text that does not continue it.
bool TJSONDescentParser::Literal(const char16_t* word, int size)
{
    for (int i = 0; i < size; ++i, ++p)
        if (p == end || *p != word[i])
            return false;
    // A literal that reaches the end of the text fails, since it may be cut off. "null," passes
    // and "nullx" fails.
    return p != end && !WordGoesOn(*p);
}

bool TJSONDescentParser::Number(IJSONObject& value)
{
    const char16_t first = Peek();
    // A leading '+' or '.' is left to the machine.
    if (first != u'-' && (first < u'0' || first > u'9'))
        return false;
    const char16_t* start = p;
    while (p != end && IsNumberChar(*p))
        ++p;
    // A number that runs to the end of the text may be cut off, so the parser gives up.
    if (p == end)
        return false;
    value = TJSONNumberLiteral::Read(start, int(p - start)).Value();
    return true;
}
