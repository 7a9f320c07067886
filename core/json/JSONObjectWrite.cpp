/*
 * Turns a node tree into JSON text. TJSONObject::Write chooses a sink: StringSink writes straight
 * into a TJSONWriterString's buffer, while GenericSink goes through any other writer's virtual
 * Append. Both offer Put for ready text and a Reserve/Commit pair for fixed-size pieces such as
 * escapes, line breaks and numbers. TJSONValueWriter, templated on the sink, recurses over
 * objects, arrays and scalars, skipping method values and printing null for a node met again
 * inside its own writing. AsJSON writes through a per-thread string writer; CalcSize makes the
 * same pass into a counting writer.
 */
#include "core/json/JSONArray.h"
#include "core/json/JSONDate.h"
#include "core/json/JSONNumbers.h"
#include "core/json/JSONObject.h"
#include "core/json/JSONTableString2.h"
#include "core/json/JSONWriter.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr char16_t HexDigits[] = u"0123456789abcdef";

// Writes straight into the string writer's buffer: the common case, kept free of virtual calls.
struct StringSink
{
    TJSONWriterString& w;

    void Put(char16_t c) { w.Put(c); }
    void Put(const char16_t* text, int count) { w.Put(text, count); }
    char16_t* Reserve(int count) { return w.Reserve(count); }
    void Commit(int count) { w.Commit(count); }
};

// Any other writer, through its virtual Append.
struct GenericSink
{
    TJSONWriter& w;
    // Deep indentation can ask for more room than numbers and escapes do.
    std::vector<char16_t> scratch = std::vector<char16_t>(64);

    void Put(char16_t c) { w.Append(&c, 1); }
    void Put(const char16_t* text, int count) { w.Append(text, count); }
    // Grows the scratch area only when asked for more than it holds; what is reserved must be
    // filled and then passed to Commit, which appends its first count units.
    char16_t* Reserve(int count)
    {
        if (size_t(count) > scratch.size())
            scratch.resize(size_t(count));
        return scratch.data();
    }
    void Commit(int count) { w.Append(scratch.data(), count); }
};

// Characters below 0x80 that need an escape in the short form: 0 none, else the letter
// after the backslash, or 'u' for a \u00xx escape.
constexpr std::array<char16_t, 128> ShortEscapes = [] {
    std::array<char16_t, 128> table{};
    for (int c = 0; c < 0x20; ++c)
        table[size_t(c)] = u'u';
    table[0x08] = u'b';
    table[0x09] = u't';
    table[0x0A] = u'n';
    table[0x0C] = u'f';
    table[0x0D] = u'r';
    table[size_t(u'"')] = u'"';
    table[size_t(u'\\')] = u'\\';
    table[size_t(u'/')] = u'/';
    return table;
}();

inline char16_t EscapeOf(char16_t c, bool full)
{
    if (c < 0x80)
        return ShortEscapes[c];
    return full ? u'u' : 0;
}

template <class Sink> void WriteEscape(Sink& sink, char16_t c, char16_t kind)
{
    // Six units cover the longest escape; the short ones commit only two.
    char16_t* out = sink.Reserve(6);
    out[0] = u'\\';
    if (kind != u'u') {
        out[1] = kind;
        sink.Commit(2);
        return;
    }
    out[1] = u'u';
    out[2] = HexDigits[(c >> 12) & 0xF];
    out[3] = HexDigits[(c >> 8) & 0xF];
    out[4] = HexDigits[(c >> 4) & 0xF];
    out[5] = HexDigits[c & 0xF];
    sink.Commit(6);
}

// Runs of characters that need no escape go out in one piece.
template <class Sink> void WriteQuoted(Sink& sink, const char16_t* text, qsizetype size, bool full)
{
    sink.Put(u'"');
    qsizetype runStart = 0;
    // For a"b the run a goes out, then \", then the run b.
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t kind = EscapeOf(text[i], full);
        if (kind == 0)
            continue;
        if (i > runStart)
            sink.Put(text + runStart, int(i - runStart));
        WriteEscape(sink, text[i], kind);
        runStart = i + 1;
    }
    if (size > runStart)
        sink.Put(text + runStart, int(size - runStart));
    sink.Put(u'"');
}

template <class Sink> void WriteQuoted(Sink& sink, const QString& text, bool full)
{
    WriteQuoted(sink, reinterpret_cast<const char16_t*>(text.utf16()), text.size(), full);
}

template <class Sink> void WriteText(Sink& sink, const char16_t* text)
{
    // The text must end in a zero; only literals are passed here.
    int size = 0;
    while (text[size] != 0)
        ++size;
    sink.Put(text, size);
}

template <class Sink> void WriteLineBreak(Sink& sink, int level)
{
    // CRLF plus two spaces per level: level 3 takes 8 units.
    const int size = 2 + 2 * level;
    char16_t* out = sink.Reserve(size);
    out[0] = u'\r';
    out[1] = u'\n';
    std::fill(out + 2, out + size, u' ');
    sink.Commit(size);
}

template <class Sink> void WriteNumber(Sink& sink, int (*format)(qint64, char16_t*), qint64 value)
{
    // The formatter writes into 32 reserved units and returns how many it used.
    char16_t* out = sink.Reserve(32);
    sink.Commit(format(value, out));
}

} // namespace

// Writes one value of the tree; the recursion guard makes values that contain
// themselves come out as null on the inner occurrence.
class TJSONValueWriter
{
public:
    template <class Sink>
    static void Write(Sink& sink, TJSONObject& value, bool indent, bool escape, int level);

private:
    template <class Sink> static void WriteScalar(Sink& sink, const TJSONObject& value, bool escape);
    template <class Sink>
    static void WriteObject(Sink& sink, TJSONTableString2& table, bool indent, bool escape, int level);
    template <class Sink>
    static void WriteArray(Sink& sink, TJSONArray& items, bool indent, bool escape, int level);
    template <class Sink>
    static void WriteMember(Sink& sink, const IJSONObject& value, bool indent, bool escape, int level);
};

template <class Sink>
void TJSONValueWriter::Write(Sink& sink, TJSONObject& value, bool indent, bool escape, int level)
{
    // The processing flag marks a node whose writing is under way; meeting it again inside itself
    // writes null instead of recursing.
    if (value.GetProcessing()) {
        WriteText(sink, u"null");
        return;
    }
    value.SetProcessing(true);
    // The guard clears the flag on every way out, exceptions included.
    struct Guard
    {
        TJSONObject& value;
        ~Guard() { value.SetProcessing(false); }
    } guard{value};
    if (value.IsObject())
        WriteObject(sink, *value.AsObject(), indent, escape, level);
    else if (value.IsArray())
        WriteArray(sink, *value.AsArray(), indent, escape, level);
    else
        WriteScalar(sink, value, escape);
}

template <class Sink> void TJSONValueWriter::WriteScalar(Sink& sink, const TJSONObject& value, bool escape)
{
    switch (value.DataType()) {
    case stNull:
        WriteText(sink, u"null");
        break;
    case stBoolean:
        WriteText(sink, value.AsBoolean() ? u"true" : u"false");
        break;
    case stDouble: {
        // Not-a-number and infinities have no JSON text.
        const double d = value.AsDouble();
        if (!std::isfinite(d)) {
            WriteText(sink, u"null");
            break;
        }
        char16_t* out = sink.Reserve(32);
        sink.Commit(jsonnumbers::FormatDouble(d, out));
        break;
    }
    case stCurrency:
        // Currency is formatted from its scaled integer units.
        WriteNumber(sink, jsonnumbers::FormatCurrency, value.AsCurrency().Scaled);
        break;
    case stInt:
        WriteNumber(sink, jsonnumbers::FormatInt, value.AsInteger());
        break;
    case stDateTime:
        WriteQuoted(sink, jsondate::DateTimeText(value.AsDateTime()), false);
        break;
    case stString:
        WriteQuoted(sink, value.Text(), escape);
        break;
    // Other kinds, methods among them, write nothing.
    default:
        break;
    }
}

template <class Sink>
void TJSONValueWriter::WriteMember(Sink& sink, const IJSONObject& value, bool indent, bool escape, int level)
{
    // An empty member handle writes null.
    if (value)
        Write(sink, *value, indent, escape, level);
    else
        WriteText(sink, u"null");
}

template <class Sink>
void TJSONValueWriter::WriteObject(Sink& sink, TJSONTableString2& table, bool indent, bool escape, int level)
{
    // An empty object is {} even when indenting.
    if (table.Count() == 0) {
        WriteText(sink, u"{}");
        return;
    }
    sink.Put(u'{');
    if (indent)
        ++level;
    bool first = true;
    const auto& entries = table.AsValueArray();
    for (size_t i = 0; i < entries.size(); ++i) {
        const TJSONEntry& entry = entries[i];
        // The next entry's value is prefetched while this one is written.
        if (i + 1 < entries.size())
            PrefetchJSONValue(entries[i + 1].Value);
        // Method members are left out, name and all; first keeps commas only between the members
        // actually written.
        if (entry.Value && entry.Value->IsType(stMethod))
            continue;
        if (!first)
            sink.Put(u',');
        first = false;
        if (indent)
            WriteLineBreak(sink, level);
        WriteQuoted(sink, entry.Name, escape);
        sink.Put(u':');
        if (indent)
            sink.Put(u' ');
        WriteMember(sink, entry.Value, indent, escape, level);
    }
    // The closing brace goes on its own line at the level the object itself was opened on.
    if (indent)
        WriteLineBreak(sink, --level);
    sink.Put(u'}');
}

template <class Sink>
void TJSONValueWriter::WriteArray(Sink& sink, TJSONArray& items, bool indent, bool escape, int level)
{
    if (items.Length() == 0) {
        WriteText(sink, u"[]");
        return;
    }
    sink.Put(u'[');
    // With indent only the opening bracket is followed by a line break; items are joined by bare
    // commas and the bracket follows the last one, so [1,2] at level 0 comes out as "[", CRLF, two
    // spaces, "1,2]".
    if (indent)
        WriteLineBreak(sink, ++level);
    bool first = true;
    for (int i = 0; i < items.Length(); ++i) {
        const IJSONObject& item = items.At(i);
        if (i + 1 < items.Length())
            PrefetchJSONValue(items.At(i + 1));
        if (item && item->IsType(stMethod))
            continue;
        if (!first)
            sink.Put(u',');
        first = false;
        WriteMember(sink, item, indent, escape, level);
    }
    sink.Put(u']');
}

int TJSONObject::Write(TJSONWriter& writer, bool indent, bool escape, int level)
{
    // The string writer gets the direct sink and its position is returned; any other writer
    // returns 0.
    if (auto* stringWriter = dynamic_cast<TJSONWriterString*>(&writer)) {
        StringSink sink{*stringWriter};
        TJSONValueWriter::Write(sink, *this, indent, escape, level);
        return stringWriter->Position();
    }
    GenericSink sink{writer};
    TJSONValueWriter::Write(sink, *this, indent, escape, level);
    return 0;
}

QString TJSONObject::AsJSON(bool indent, bool escape)
{
    // One writer per thread: its buffer stays grown and paged in from call to call, and
    // the text is copied out once at its exact size. Writing calls back into nothing that
    // could come here again.
    thread_local TJSONWriterString writer;
    // Reset empties what the previous call on this thread left in the buffer.
    writer.Reset();
    Write(writer, indent, escape, 0);
    return writer.GetString();
}

int TJSONObject::CalcSize(bool indent, bool escape)
{
    // The pass goes into a TJSONWriterFake and its size() is returned, so the count follows the
    // same rules as AsJSON with the same flags.
    TJSONWriterFake writer;
    Write(writer, indent, escape, 0);
    return writer.size();
}
