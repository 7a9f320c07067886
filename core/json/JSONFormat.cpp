/*
 * Re-lays out UTF-8 JSON in one pass over a zero-terminated copy. Value sends each value to
 * String, Array, Object or Scalar. Each writes to the shared TTextWriter and returns the position
 * past the separator that follows, passing the separator back through an out parameter so the
 * caller knows whether to go on or close. A null return, at a zero byte or on malformed input,
 * unwinds the whole walk and keeps what was already written. Member names are unescaped and
 * escaped again; strings and scalars are copied as they stand. Indentation follows
 * W.HumanReadableLevel.
 */
#include "core/json/JSONFormat.h"
#include "core/delphi/FloatText.h"
#include "core/json/TextWriter.h"

#include <array>
#include <cstring>
#include <string>

namespace {

// Deeper input ends the formatting rather than the stack.
constexpr int MaxNesting = 256;

constexpr std::array<quint8, 256> HexValues = [] {
    std::array<quint8, 256> table{};
    // 255 marks a byte that is not a hex digit.
    table.fill(255);
    for (int c = '0'; c <= '9'; ++c)
        table[size_t(c)] = quint8(c - '0');
    for (int c = 'A'; c <= 'F'; ++c)
        table[size_t(c)] = quint8(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c)
        table[size_t(c)] = quint8(c - 'a' + 10);
    return table;
}();

bool IsBlank(char c)
{
    // Zero is excluded, so every skip stops at the terminator.
    return c >= 1 && c <= 32;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsEndByte(char c)
{
    return c == 0 || c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ',' || c == ']' || c == '}';
}

// The word at p followed by an end byte; never reads past the terminating zero.
bool IsWordAt(const char* p, const char* word)
{
    const size_t length = std::strlen(word);
    // strncmp stops at a zero in p, so a short tail never reads past it.
    return std::strncmp(p, word, length) == 0 && IsEndByte(p[length]);
}

bool IsIdentifier(const std::string& name)
{
    if (name.empty() || !(IsLetter(name[0]) || name[0] == '_'))
        return false;
    for (const char c : name)
        if (!(IsLetter(c) || delphi::IsAsciiDigit(c) || c == '_'))
            return false;
    return true;
}

void AppendUtf8(std::string& out, char32_t code)
{
    // Encodes by range. U+00E9 gives 0xC3 0xA9, since 0xE9>>6 is 3 and 0xE9&0x3F is 0x29.
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// Four hex digits after "\u", or -1.
int ReadHex4(const char* p)
{
    int code = 0;
    for (int i = 0; i < 4; ++i) {
        // A zero byte is not hex, so reading stops before passing the terminator.
        const quint8 digit = HexValues[quint8(p[i])];
        if (digit == 255)
            return -1;
        code = code * 16 + digit;
    }
    return code;
}

// The one-pass re-layout over a private copy of the text, which always ends with a zero byte.
class TJSONTextFormatter
{
public:
    TJSONTextFormatter(const QByteArray& json, int layout, TTextWriter& writer)
        : FText(json.constData(), size_t(json.size())), FLayout(layout), W(writer)
    {}

    void Run()
    {
        char separator = 0;
        // The separator after the top value is not looked at, so any text after it is ignored.
        Value(FText.c_str(), separator, 0);
    }

private:
    bool HumanReadable() const { return FLayout == 1 || FLayout == 2; }

    static const char* SkipBlanks(const char* p)
    {
        while (IsBlank(*p))
            ++p;
        return p;
    }

    // After a string, array or object: the separator and the position past it.
    static const char* AfterSeparator(const char* p, char& separator)
    {
        p = SkipBlanks(p);
        // Whatever non-blank byte comes next counts as the separator; only zero ends the walk.
        separator = *p;
        if (separator == 0)
            return nullptr;
        return SkipBlanks(p + 1);
    }

    const char* Value(const char* p, char& separator, int depth)
    {
        p = SkipBlanks(p);
        if (*p == '"')
            return String(p, separator);
        // The depth limit applies only to containers; a string at any depth is still copied.
        if (depth >= MaxNesting)
            return nullptr;
        if (*p == '[')
            return Array(p, separator, depth);
        if (*p == '{')
            return Object(p, separator, depth);
        return Scalar(p, separator);
    }

    const char* String(const char* p, char& separator)
    {
        const char* q = p + 1;
        while (*q != 0 && *q != '"')
            q += (*q == '\\' && q[1] != 0) ? 2 : 1;
        if (*q != '"')
            return nullptr;
        // Copies the string verbatim, quotes and escapes included.
        W.AddBytes(p, int(q - p + 1));
        return AfterSeparator(q + 1, separator);
    }

    const char* Array(const char* p, char& separator, int depth)
    {
        p = SkipBlanks(p + 1);
        // An empty array stays "[]" in every layout.
        if (*p == ']') {
            W.AddBytes("[]", 2);
            return AfterSeparator(p + 1, separator);
        }
        if (HumanReadable())
            W.AddNewLine();
        ++W.HumanReadableLevel;
        W.Add('[');
        char itemSeparator = 0;
        do {
            if (HumanReadable())
                W.AddNewLine();
            p = Value(p, itemSeparator, depth + 1);
            if (!p)
                return nullptr;
            if (itemSeparator == ',')
                W.Add(',');
        } while (itemSeparator != ']');
        // The level drops before the newline, so the ']' lines up with the line that opened the
        // array.
        --W.HumanReadableLevel;
        if (HumanReadable())
            W.AddNewLine();
        W.Add(']');
        return AfterSeparator(p, separator);
    }

    const char* Object(const char* p, char& separator, int depth)
    {
        // Unlike an array, an object writes no newline before its '{'.
        W.Add('{');
        ++W.HumanReadableLevel;
        ++p;
        for (;;) {
            if (HumanReadable())
                W.AddNewLine();
            p = SkipBlanks(p);
            // Checked after each comma too, so a trailing comma is accepted. In human-readable
            // layout an empty object comes out as '{', a newline and '}'.
            if (*p == '}') {
                ++p;
                break;
            }
            std::string name;
            p = MemberName(p, name);
            if (!p)
                return nullptr;
            WriteName(name);
            W.Add(':');
            if (HumanReadable())
                W.Add(' ');
            char valueSeparator = 0;
            p = Value(p, valueSeparator, depth + 1);
            if (!p)
                return nullptr;
            if (valueSeparator == '}')
                break;
            // The separator is written as it was found.
            W.Add(valueSeparator);
        }
        --W.HumanReadableLevel;
        if (HumanReadable())
            W.AddNewLine();
        W.Add('}');
        return AfterSeparator(p, separator);
    }

    void WriteName(const std::string& name)
    {
        // Layout 2 drops the quotes only around identifier names.
        if (FLayout == 2 && IsIdentifier(name)) {
            W.AddBytes(name.data(), int(name.size()));
            return;
        }
        W.Add('"');
        size_t runStart = 0;
        for (size_t i = 0; i < name.size(); ++i) {
            const char escaped = EscapeLetter(name[i]);
            if (escaped == 0)
                continue;
            // Bytes between escapes are copied in runs.
            W.AddBytes(name.data() + runStart, int(i - runStart));
            WriteEscape(name[i], escaped);
            runStart = i + 1;
        }
        W.AddBytes(name.data() + runStart, int(name.size() - runStart));
        W.Add('"');
    }

    // The letter after the backslash, 'u' for a \u00xx escape, 0 for none.
    static char EscapeLetter(char c)
    {
        switch (c) {
        case '\b':
            return 'b';
        case '\t':
            return 't';
        case '\n':
            return 'n';
        case '\f':
            return 'f';
        case '\r':
            return 'r';
        case '"':
        case '\\':
            return c;
        default:
            return quint8(c) < 32 ? 'u' : 0;
        }
    }

    void WriteEscape(char c, char letter)
    {
        W.Add('\\');
        if (letter != 'u') {
            W.Add(letter);
            return;
        }
        static const char hex[] = "0123456789abcdef";
        const char digits[] = {'u', '0', '0', hex[quint8(c) >> 4], hex[quint8(c) & 15]};
        W.AddBytes(digits, 5);
    }

    const char* MemberName(const char* p, std::string& name)
    {
        p = SkipBlanks(p);
        if (*p == '"') {
            p = Unescape(p + 1, name);
            return p ? Colon(p, false) : nullptr;
        }
        // Bare names may start with a digit or '$' and may go on with '.'. Only bare names accept
        // '=' in place of ':'.
        if (IsLetter(*p) || delphi::IsAsciiDigit(*p) || *p == '_' || *p == '$') {
            const char* start = p++;
            while (IsLetter(*p) || delphi::IsAsciiDigit(*p) || *p == '_' || *p == '.')
                ++p;
            name.assign(start, size_t(p - start));
            return Colon(p, true);
        }
        if (*p == '\'') {
            const char* start = ++p;
            // Single-quoted names keep backslashes as they are. A control byte, including the
            // terminator, fails.
            while (*p != '\'') {
                if (quint8(*p) < 32)
                    return nullptr;
                ++p;
            }
            name.assign(start, size_t(p - start));
            return Colon(p + 1, false);
        }
        return nullptr;
    }

    static const char* Colon(const char* p, bool equalsToo)
    {
        p = SkipBlanks(p);
        if (*p == ':' || (equalsToo && *p == '='))
            return p + 1;
        return nullptr;
    }

    // The content of a quoted string up to its closing quote; surrogate pairs are joined
    // and a lone half becomes U+FFFD, so the output stays valid UTF-8.
    static const char* Unescape(const char* p, std::string& out)
    {
        for (;;) {
            const char c = *p;
            if (c == 0)
                return nullptr;
            if (c == '"')
                return p + 1;
            if (c != '\\') {
                out += c;
                ++p;
                continue;
            }
            p = UnescapeOne(p + 1, out);
            if (!p)
                return nullptr;
        }
    }

    static const char* UnescapeOne(const char* p, std::string& out)
    {
        switch (*p) {
        case 0:
            return nullptr;
        case 'b':
            out += '\b';
            return p + 1;
        case 'f':
            out += '\f';
            return p + 1;
        case 'n':
            out += '\n';
            return p + 1;
        case 'r':
            out += '\r';
            return p + 1;
        case 't':
            out += '\t';
            return p + 1;
        case 'u':
            return UnicodeEscape(p + 1, out);
        default:
            out += *p;
            return p + 1;
        }
    }

    static const char* UnicodeEscape(const char* p, std::string& out)
    {
        const int code = ReadHex4(p);
        if (code < 0) {
            out += '?';
            return p;
        }
        p += 4;
        if (code >= 0xD800 && code <= 0xDBFF && p[0] == '\\' && p[1] == 'u') {
            const int low = ReadHex4(p + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((char32_t(code) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
                return p + 6;
            }
        }
        AppendUtf8(out, (code >= 0xD800 && code <= 0xDFFF) ? 0xFFFD : char32_t(code));
        return p;
    }

    // A literal or number, written as it stands up to its separator.
    const char* Scalar(const char* p, char& separator)
    {
        const char* end = ScalarEnd(p);
        // Text that is not a scalar writes "null" and stops the walk.
        if (!end) {
            W.AddBytes("null", 4);
            return nullptr;
        }
        const char* sep = end;
        while (*sep != 0 && *sep != ',' && *sep != ':' && *sep != ']' && *sep != '}')
            ++sep;
        const bool isNull = IsWordAt(p, "null");
        const char* textEnd = sep;
        // Drops blanks before the separator, so "1 ," is written as "1".
        while (textEnd > p && IsBlank(textEnd[-1]))
            --textEnd;
        if (isNull)
            W.AddBytes("null", 4);
        else
            W.AddBytes(p, int(textEnd - p));
        separator = *sep;
        if (separator == 0)
            return nullptr;
        return SkipBlanks(sep + 1);
    }

    // Where the scalar's own characters end, or nullptr when it is not a scalar.
    static const char* ScalarEnd(const char* p)
    {
        if (IsWordAt(p, "null") || IsWordAt(p, "true"))
            return p + 4;
        if (IsWordAt(p, "false"))
            return p + 5;
        const bool number =
            *p == '-' || (*p >= '1' && *p <= '9') || (*p == '0' && !delphi::IsAsciiDigit(p[1]));
        if (!number)
            return nullptr;
        ++p;
        // The scan is loose: signs, points and exponent letters are accepted anywhere after the
        // first byte.
        while (delphi::IsAsciiDigit(*p) || *p == '+' || *p == '-' || *p == '.' || *p == 'E' || *p == 'e')
            ++p;
        return p;
    }

    std::string FText;
    int FLayout;
    TTextWriter& W;
};

} // namespace

QByteArray FormatJSONText(const QByteArray& json, int layout)
{
    // The writer's initial size comes from the input size.
    auto writer = TTextWriter::CreateOwnedStream(int(json.size()));
    TJSONTextFormatter formatter(json, layout, *writer);
    formatter.Run();
    return writer->FinalText();
}
