/*
 * Parses JSON text and evaluates path expressions with one character-driven state machine. Run
 * feeds each character to Handle, which dispatches on the state of the top level in the
 * tokenizer's stack; Push opens a nested level for a value and Finish closes it, leaving the value
 * in child for the parent's resuming state. Because all state sits in the tokenizer, text can come
 * as one zero-terminated string (len -1) or in pieces, where teContinue asks for more. Fast paths
 * read plain JSON through the descent parser and short numbers and quoted texts in place.
 * ParseString leases a per-thread tokenizer for each parse.
 */
#include "core/delphi/FloatText.h"
#include "core/json/JSONArray.h"
#include "core/json/JSONDescentParser.h"
#include "core/json/JSONNumberLiteral.h"
#include "core/json/JSONObject.h"
#include "core/json/JSONParseMachine.h"
#include "core/json/JSONTableString2.h"
#include "core/json/JSONTokenizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A tally in int lanes vectorises better than std::count's 64-bit one.
int CountOf(const char16_t* begin, const char16_t* end, char16_t c)
{
    // Each character adds its comparison's 0 or 1.
    int count = 0;
    for (; begin != end; ++begin)
        count += *begin == c;
    return count;
}

} // namespace

TJSONParseMachine::TJSONParseMachine(TJSONTokenizer& tok, const char16_t* str, int len, bool strict,
                                     const IJSONObject& self, TJSONFindOptions options,
                                     const IJSONObject& put, TJSONType dt)
    : tok(tok), str(str), len(len), strict(strict), self(self), options(options), put(put), dt(dt)
{}

TJSONParseMachine::Step TJSONParseMachine::Fail(TJSONTokenizerError error)
{
    tok.err = error;
    return Step::End;
}

TJSONParseMachine::Step TJSONParseMachine::Push(TJSONTokenerState state)
{
    // The new level must still fit the stack; one level too deep fails with teDepth.
    if (tok.depth >= TJSONTokenizer::MaxDepth - 1)
        return Fail(teDepth);
    // The parent's state says how to take the child's value when it finishes, e.g. tsArrayAdd;
    // Again lets the fresh level handle the same character.
    Level().state = state;
    ++tok.depth;
    tok.ResetLevel(tok.depth);
    return Step::Again;
}

QString TJSONParseMachine::Scratch() const
{
    // The collected scratch characters, as many as its position says.
    return QString(reinterpret_cast<const QChar*>(tok.pb.Data()), tok.pb.Position());
}

bool TJSONParseMachine::QuotedRun(int offset, int& end) const
{
    // Only when nothing is collected yet, or the text gathered before would be lost.
    if (tok.pb.Position() != 0)
        return false;
    end = RunEnd(offset, tok.quote_char, u'\\');
    // The closing quote must lie within this piece; a zero ends the run without one. For abc" at
    // offset 0, end is 3, str[3] is the quote and the run is taken.
    return (len < 0 || end < len) && str[end] == tok.quote_char;
}

IJSONObject TJSONParseMachine::Run()
{
    // Errors and the offset count per piece; the level stack carries over between pieces.
    tok.err = teSuccess;
    tok.char_offset = 0;
    // The descent parser is tried only when parsing, on a fresh top level; when it declines, the
    // machine reads the text itself.
    if (!self && tok.depth == 0 && Level().state == tsEatws && Level().saved_state == tsStart && ReadPlain())
        return Result();
    int& offset = tok.char_offset;
    for (;;) {
        // At the end of a piece the parse is complete only with a finished value at depth 0
        // waiting among blanks; anything else asks for more with teContinue.
        if (len >= 0 && offset == len) {
            const TJSONTokenerSrec& level = Level();
            const bool complete = tok.depth == 0 && level.state == tsEatws && level.saved_state == tsFinish;
            if (!complete)
                tok.err = teContinue;
            break;
        }
        const char16_t c = str[offset];
        const Step step = Handle(c, offset);
        if (step == Step::End)
            break;
        if (step == Step::Again)
            continue;
        ++offset;
        // A zero ends the text; if no value was finished by then, the text ended inside one.
        if (c == 0) {
            const TJSONTokenerSrec& level = Level();
            if (level.state != tsFinish && level.saved_state != tsFinish)
                tok.err = teParseEof;
            break;
        }
    }
    TrackPosition();
    return Result();
}

// Plain JSON goes through the descent parser, which leaves the state the machine would.
bool TJSONParseMachine::ReadPlain()
{
    IJSONObject value;
    int stop = 0;
    if (!TJSONDescentParser(tok, str, len).Read(value, stop))
        return false;
    // The offset is where the descent parser stopped, as the machine would have left it.
    tok.char_offset = stop;
    TJSONTokenerSrec& level = Level();
    level.current = std::move(value);
    level.saved_state = tsFinish;
    // The machine stops on the character after the value, or runs out of text before one.
    level.state = len >= 0 && stop == len ? tsEatws : tsFinish;
    TrackPosition();
    return true;
}

// Counting runs over the whole text, so it is done in bulk rather than character by character.
void TJSONParseMachine::TrackPosition()
{
    const char16_t* end = str + tok.char_offset;
    const char16_t* lineStart = str;
    // Every newline adds a line and restarts the column, which counts from the last line start
    // with a tab as four: consuming "ab\n\tc" adds one line and sets the column to 5.
    const int breaks = CountOf(str, end, u'\n');
    if (breaks > 0) {
        tok.line += breaks;
        tok.col = 0;
        lineStart = end;
        // Walks back to just after the last newline; breaks above zero means one exists in the
        // range.
        while (lineStart[-1] != u'\n')
            --lineStart;
    }
    tok.col += int(end - lineStart) + 3 * CountOf(lineStart, end, u'\t');
}

IJSONObject TJSONParseMachine::Result()
{
    if (tok.err != teSuccess)
        return {};
    const TJSONTokenerSrec& level = Level();
    // With foCallMethod a method result is run with its parent and the put value, and what it
    // writes into result is returned instead of the method node.
    if ((options & foCallMethod) && level.current && level.current->IsType(stMethod)) {
        const TJSONMethod method = level.current->AsMethod();
        if (method) {
            IJSONObject result;
            method(level.parent, put, result);
            return result;
        }
    }
    return level.current;
}

// A separator right after a token is taken along with it, which spares the trip through
// the blank skipper and the separator state; offset moves onto it.
bool TJSONParseMachine::TakeSeparator(int& offset, char16_t separator) const
{
    // The character after the token is read only while it lies within the piece.
    if ((len >= 0 && offset + 1 >= len) || str[offset + 1] != separator)
        return false;
    ++offset;
    return true;
}

// How far a run of characters that the state only appends reaches.
int TJSONParseMachine::RunEnd(int offset, char16_t stop1, char16_t stop2) const
{
    int end = offset;
    // Stops at either stop character or a zero; end equals offset when the current character is
    // one of them.
    while ((len < 0 || end < len) && str[end] != stop1 && str[end] != stop2 && str[end] != 0)
        ++end;
    return end;
}

TJSONParseMachine::Step TJSONParseMachine::AppendRun(int& offset, char16_t stop1, char16_t stop2)
{
    const int end = RunEnd(offset, stop1, stop2);
    // An empty run means the current character is a zero, which is still appended.
    if (end == offset) {
        tok.pb.Put(str[offset]);
        return Step::Consume;
    }
    tok.pb.Put(str + offset, end - offset);
    // offset stays on the run's last character because Consume steps past it.
    offset = end - 1;
    return Step::Consume;
}

TJSONParseMachine::Step TJSONParseMachine::Handle(char16_t c, int& offset)
{
    TJSONTokenerSrec& level = Level();
    switch (level.state) {
    case tsEatws:
        return Eatws(c, offset);
    case tsStart:
        return Start(c);
    case tsFinish:
        return Finish();
    case tsNull:
        return LiteralWord(c, u"null", 4, nullptr, 0);
    case tsBoolean:
        return LiteralWord(c, u"true", 4, u"false", 5);
    case tsCommentStart:
    case tsComment:
    case tsCommentEol:
    case tsCommentEnd:
        return Comment(c, offset);
    case tsString: {
        int end = 0;
        // Unescaped text closing within the piece is taken from the source in one go, and offset
        // lands on the quote so Consume passes it.
        if (c != tok.quote_char && c != u'\\' && QuotedRun(offset, end)) {
            FinishWith(
                TJSONObject::CreateS(QString(reinterpret_cast<const QChar*>(str + offset), end - offset)));
            offset = end;
            return Step::Consume;
        }
        if (c == tok.quote_char) {
            FinishWith(TJSONObject::CreateS(Scratch()));
            return Step::Consume;
        }
        if (c == u'\\') {
            level.saved_state = tsString;
            level.state = tsStringEscape;
            return Step::Consume;
        }
        return AppendRun(offset, tok.quote_char, u'\\');
    }
    case tsStringEscape:
        return StringEscape(c);
    case tsEscapeUnicode:
        return HexEscape(c, 4);
    case tsEscapeHexadecimal:
        return HexEscape(c, 2);
    case tsNumber:
        return Number(c, offset);
    case tsIdentifier:
        // With a self node a word is a path segment; when parsing it is a bare unquoted text.
        return self ? PathSegment(c) : BareWord(c, offset);
    case tsArray:
    case tsArrayAdd:
    case tsArraySep:
        return Array(c, offset);
    case tsObjectFieldStart:
    case tsObjectField:
    case tsObjectUnquotedField:
    case tsObjectFieldEnd:
    case tsObjectValue:
    case tsObjectValueAdd:
    case tsObjectSep:
        return Object(c, offset);
    default:
        // The remaining states belong to path evaluation.
        return Evaluation(c);
    }
}

TJSONParseMachine::Step TJSONParseMachine::Eatws(char16_t c, int& offset)
{
    TJSONTokenerSrec& level = Level();
    if (IsWhitespace(c)) {
        // A run of blanks is skipped in one step.
        while ((len < 0 || offset + 1 < len) && IsWhitespace(str[offset + 1]))
            ++offset;
        return Step::Consume;
    }
    if (c == u'/') {
        tok.pb.Reset();
        tok.pb.Put(u'/');
        level.state = tsCommentStart;
        return Step::Consume;
    }
    // Anything else goes back to the saved state, which examines the same character.
    level.state = level.saved_state;
    return Step::Again;
}

// Comments are skipped; their text is not kept.
TJSONParseMachine::Step TJSONParseMachine::Comment(char16_t c, int& offset)
{
    TJSONTokenerSrec& level = Level();
    switch (level.state) {
    case tsCommentStart:
        if (c == u'*')
            level.state = tsComment;
        else if (c == u'/')
            level.state = tsCommentEol;
        else
            return Fail(teParseComment);
        return Step::Consume;
    case tsComment:
        if (c == u'*') {
            level.state = tsCommentEnd;
            return Step::Consume;
        }
        // Skips to just before the next '*', or to the end of the text.
        if (c != 0)
            offset = RunEnd(offset, u'*', u'*') - 1;
        return Step::Consume;
    case tsCommentEol:
        if (c == u'\n') {
            level.state = tsEatws;
            return Step::Consume;
        }
        // Skips to just before the end of the line.
        if (c != 0)
            offset = RunEnd(offset, u'\n', u'\n') - 1;
        return Step::Consume;
    default:
        // The character after a "*" never starts the closing pair itself.
        level.state = c == u'/' ? tsEatws : tsComment;
        return Step::Consume;
    }
}

TJSONParseMachine::Step TJSONParseMachine::Start(char16_t c)
{
    TJSONTokenerSrec& level = Level();
    // Single and double quotes both open a text; only the same one closes it.
    if (c == u'"' || c == u'\'') {
        tok.pb.Reset();
        tok.quote_char = c;
        level.state = tsString;
        return Step::Consume;
    }
    // At top level on a method node '(' begins its argument; anywhere else it is skipped.
    if (c == u'(') {
        if (tok.depth == 0 && self && self->IsType(stMethod)) {
            level.current = self;
            level.state = tsParamValue;
        }
        return Step::Consume;
    }
    if (delphi::IsAsciiDigit(c) && tok.depth == 0 && self && self->IsObject()) {
        // A member name that starts with a digit.
        level.current = self;
        tok.pb.Reset();
        level.state = tsIdentifier;
        return Step::Again;
    }
    // Otherwise a digit or minus starts a number, which NumberValue turns into an index when self
    // is an array.
    if (c == u'-' || delphi::IsAsciiDigit(c)) {
        tok.pb.Reset();
        level.state = tsNumber;
        return Step::Again;
    }
    // The first letter is accepted in either case, but LiteralWord compares case-sensitively: True
    // fails on its first letter, drops it and restarts as an identifier.
    if (c == u'n' || c == u'N' || c == u't' || c == u'T' || c == u'f' || c == u'F') {
        tok.pb.Reset();
        tok.st_pos = 0;
        level.state = (c == u'n' || c == u'N') ? tsNull : tsBoolean;
        return Step::Again;
    }
    if (c == u'[') {
        level.current = TJSONObject::Create(stArray);
        level.saved_state = tsArray;
        level.state = tsEatws;
        return Step::Consume;
    }
    if (c == u'{') {
        level.current = TJSONObject::Create(stObject);
        level.saved_state = tsObjectFieldStart;
        level.state = tsEatws;
        return Step::Consume;
    }
    // Everything else starts an identifier.
    tok.pb.Reset();
    level.state = tsIdentifier;
    return Step::Again;
}

TJSONParseMachine::Step TJSONParseMachine::Finish()
{
    // A finished top level ends the run.
    if (tok.depth == 0)
        return Step::End;
    // The value moves to child and the parent re-examines the same character.
    child = std::move(Level().current);
    tok.ResetLevel(tok.depth);
    --tok.depth;
    return Step::Again;
}

TJSONParseMachine::Step TJSONParseMachine::StringEscape(char16_t c)
{
    TJSONTokenerSrec& level = Level();
    switch (c) {
    case u'b':
        tok.pb.Put(u'\b');
        break;
    case u'f':
        tok.pb.Put(u'\f');
        break;
    case u'n':
        tok.pb.Put(u'\n');
        break;
    case u'r':
        tok.pb.Put(u'\r');
        break;
    case u't':
        tok.pb.Put(u'\t');
        break;
    case u'u':
    case u'x':
        tok.ucs_char = 0;
        tok.st_pos = 0;
        level.state = c == u'u' ? tsEscapeUnicode : tsEscapeHexadecimal;
        return Step::Consume;
    default:
        // Any other escaped character stands for itself: \" gives " and \/ gives /.
        tok.pb.Put(c);
        break;
    }
    level.state = level.saved_state;
    return Step::Consume;
}

TJSONParseMachine::Step TJSONParseMachine::HexEscape(char16_t c, int digitCount)
{
    const int digit = delphi::HexDigitValue(c);
    if (digit < 0)
        return Fail(teParseString);
    tok.ucs_char |= char16_t(digit << (4 * (digitCount - 1) - 4 * tok.st_pos));
    if (++tok.st_pos == digitCount) {
        tok.pb.Put(tok.ucs_char);
        TJSONTokenerSrec& level = Level();
        level.state = level.saved_state;
    }
    return Step::Consume;
}

// null, true and false, case-sensitive; anything else that starts like them goes on as a
// bare word (or a path segment) with the characters collected so far.
TJSONParseMachine::Step TJSONParseMachine::LiteralWord(char16_t c, const char16_t* word, int wordLength,
                                                       const char16_t* other, int otherLength)
{
    TJSONTokenerSrec& level = Level();
    tok.pb.Put(c);
    auto matches = [&](const char16_t* candidate, int candidateLength) {
        // The characters collected so far, capped at the word's length, must match its start.
        const int count = std::min(tok.st_pos + 1, candidateLength);
        return std::equal(tok.pb.Data(), tok.pb.Data() + count, candidate);
    };
    int matchedLength = 0;
    bool isFirst = true;
    if (matches(word, wordLength)) {
        matchedLength = wordLength;
    } else if (other && matches(other, otherLength)) {
        matchedLength = otherLength;
        isFirst = false;
    } else {
        // On a mismatch the character is taken back and the collected letters go on as an
        // identifier.
        tok.pb.Commit(-1);
        level.state = tsIdentifier;
        return Step::Again;
    }
    // For null, each letter advances st_pos; at the character after the fourth letter st_pos is 4
    // and the word is complete.
    if (tok.st_pos < matchedLength) {
        ++tok.st_pos;
        return Step::Consume;
    }
    const bool wordGoesOn = c == u'.' || c == u'_' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    // A letter, '.', '_' or a character from U+0100 up continues the word, so nullx is an
    // identifier; digits and other characters end it and are left to whatever follows the value.
    if (wordGoesOn || c >= 0x100) {
        level.state = tsIdentifier;
        return Step::Consume;
    }
    // The ending character is taken back and re-examined after the literal.
    tok.pb.Commit(-1);
    if (!other)
        FinishWith(TJSONObject::Create(stNull));
    else
        FinishWith(TJSONObject::CreateB(isFirst));
    return Step::Again;
}

TJSONParseMachine::Step TJSONParseMachine::Number(char16_t c, int& offset)
{
    if (!IsNumberChar(c)) {
        FinishWith(NumberValue());
        return Step::Again;
    }
    for (;;) {
        tok.pb.Put(c);
        // Number characters are gathered in a loop until one that isn't, or the end of the piece;
        // validity is checked only when the text is converted.
        if ((len >= 0 && offset + 1 >= len) || !IsNumberChar(str[offset + 1]))
            return Step::Consume;
        c = str[++offset];
    }
}

// A number or a quoted text without escapes that ends within this text is read where it
// stands, to the same value and state that a level of its own would leave; offset is
// left on its last character. Anything else, and path evaluation, goes through a level.
bool TJSONParseMachine::ScalarInPlace(char16_t c, int& offset, IJSONObject& value)
{
    // Only when parsing, and only with room for a level, so that the fallback Push still reports
    // the depth error.
    if (self || tok.depth >= TJSONTokenizer::MaxDepth - 1)
        return false;
    if (c == u'-' || delphi::IsAsciiDigit(c)) {
        int end = offset + 1;
        while ((len < 0 || end < len) && IsNumberChar(str[end]))
            ++end;
        // A number reaching the end of the piece may go on in the next one, so it needs a level.
        if (len >= 0 && end >= len)
            return false;
        value = TJSONNumberLiteral::Read(str + offset, end - offset).Value();
        offset = end - 1;
        return true;
    }
    if (c != u'"' && c != u'\'')
        return false;
    const int first = offset + 1;
    if (len >= 0 && first >= len)
        return false;
    tok.pb.Reset();
    tok.quote_char = c;
    int end = 0;
    // An empty text, a leading escape, or a quote not closing in this piece takes the level path.
    if (str[first] == c || str[first] == u'\\' || !QuotedRun(first, end))
        return false;
    value = TJSONObject::CreateS(QString(reinterpret_cast<const QChar*>(str + first), end - first));
    // offset is left on the closing quote.
    offset = end;
    return true;
}

IJSONObject TJSONParseMachine::NumberValue()
{
    const TJSONNumberLiteral literal = TJSONNumberLiteral::Read(tok.pb.Data(), tok.pb.Position());
    // An integer read against an array is an index into it.
    if (literal.kind == stInt && self && self->IsArray())
        return IndexLiteral(literal.integer);
    return literal.Value();
}

// While the path is evaluated against an array, an integer literal addresses an item.
IJSONObject TJSONParseMachine::IndexLiteral(qint64 value)
{
    TJSONArray& items = *self->AsArray();
    // Indices outside the int range find nothing.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return {};
    const int index = int(value);
    // Puts and deletes act only when no index or argument expression is open.
    if (AtPathEnd() && (options & foPutValue)) {
        items.PutO(index, put);
        return put;
    }
    if (AtPathEnd() && (options & foDelete))
        return items.Delete(index);
    return items.GetO(index);
}

TJSONParseMachine::Step TJSONParseMachine::BareWord(char16_t c, int& offset)
{
    TJSONTokenerSrec& level = Level();
    if (c == u'\\') {
        level.saved_state = tsIdentifier;
        level.state = tsStringEscape;
        return Step::Consume;
    }
    char16_t stop1 = 0;
    char16_t stop2 = 0;
    // Inside an array or object value a bare word ends at a comma or the closing bracket;
    // elsewhere only at a zero.
    if (tok.depth > 0) {
        const TJSONTokenerState parentState = tok.stack[size_t(tok.depth - 1)].state;
        if (parentState == tsArrayAdd) {
            stop1 = u',';
            stop2 = u']';
        } else if (parentState == tsObjectValueAdd) {
            stop1 = u',';
            stop2 = u'}';
        }
    }
    auto endsWord = [&](char16_t ch) {
        return ch == 0 || (stop1 != 0 && (ch == stop1 || ch == stop2));
    };
    if (!endsWord(c)) {
        int end = offset + 1;
        // A backslash stops the run so the escape state can handle it.
        while ((len < 0 || end < len) && str[end] != u'\\' && !endsWord(str[end]))
            ++end;
        tok.pb.Put(str + offset, end - offset);
        offset = end - 1;
        return Step::Consume;
    }
    // Strict parsing rejects every bare word, since this is where each one ends.
    if (strict)
        return Fail(teParseString);
    // Trailing blanks are trimmed: [abc , d] gives "abc" and "d".
    tok.pb.TrimRight();
    FinishWith(TJSONObject::CreateS(Scratch()));
    return Step::Again;
}

TJSONParseMachine::Step TJSONParseMachine::Array(char16_t c, int& offset)
{
    TJSONTokenerSrec& level = Level();
    switch (level.state) {
    case tsArray: {
        if (c == u']') {
            // The items gathered on the level are moved into the array once it closes.
            level.current->AsArray()->Adopt(level.items);
            level.saved_state = tsFinish;
            level.state = tsEatws;
            return Step::Consume;
        }
        IJSONObject value;
        if (!ScalarInPlace(c, offset, value))
            return Push(tsArrayAdd);
        level.items.push_back(std::move(value));
        // A comma right after the item goes straight back to tsArray, which also accepts ']', so
        // [1,] reads as [1].
        level.saved_state = TakeSeparator(offset, u',') ? tsArray : tsArraySep;
        level.state = tsEatws;
        return Step::Consume;
    }
    case tsArrayAdd:
        // A nested item comes up in child; Again lets the separator state see the current
        // character.
        level.items.push_back(std::move(child));
        level.saved_state = tsArraySep;
        level.state = tsEatws;
        return Step::Again;
    default:
        if (c == u']') {
            level.current->AsArray()->Adopt(level.items);
            level.saved_state = tsFinish;
        } else if (c == u',')
            level.saved_state = tsArray;
        else
            return Fail(teParseArray);
        level.state = tsEatws;
        return Step::Consume;
    }
}

TJSONParseMachine::Step TJSONParseMachine::Object(char16_t c, int& offset)
{
    TJSONTokenerSrec& level = Level();
    switch (level.state) {
    case tsObjectFieldStart:
        return FieldStart(c);
    case tsObjectField: {
        int end = 0;
        if (c != tok.quote_char && c != u'\\' && QuotedRun(offset, end)) {
            // The name is made by the tokenizer's MemberName straight from the source characters.
            level.field_name = tok.MemberName(str + offset, end - offset);
            offset = end;
            level.saved_state = TakeSeparator(offset, u':') ? tsObjectValue : tsObjectFieldEnd;
            level.state = tsEatws;
            return Step::Consume;
        }
        if (c == tok.quote_char) {
            level.field_name = tok.MemberName(tok.pb.Data(), tok.pb.Position());
            level.saved_state = tsObjectFieldEnd;
            level.state = tsEatws;
            return Step::Consume;
        }
        if (c == u'\\') {
            level.saved_state = tsObjectField;
            level.state = tsStringEscape;
            return Step::Consume;
        }
        return AppendRun(offset, tok.quote_char, u'\\');
    }
    case tsObjectUnquotedField:
        // An unquoted name runs to ':' or a zero; Again lets tsObjectFieldEnd check the colon.
        if (c == u':' || c == 0) {
            level.field_name = Scratch();
            level.saved_state = tsObjectFieldEnd;
            level.state = tsEatws;
            return Step::Again;
        }
        if (c == u'\\') {
            level.saved_state = tsObjectUnquotedField;
            level.state = tsStringEscape;
            return Step::Consume;
        }
        return AppendRun(offset, u':', u'\\');
    case tsObjectFieldEnd:
        if (c != u':')
            return Fail(teParseObjectKeySep);
        level.saved_state = tsObjectValue;
        level.state = tsEatws;
        return Step::Consume;
    case tsObjectValue: {
        IJSONObject value;
        if (!ScalarInPlace(c, offset, value))
            return Push(tsObjectValueAdd);
        AddMember(std::move(value));
        // A comma directly after the value moves straight to the next field.
        if (TakeSeparator(offset, u','))
            level.saved_state = tsObjectFieldStart;
        return Step::Consume;
    }
    case tsObjectValueAdd:
        AddMember(std::move(child));
        return Step::Again;
    default:
        if (c == u'}') {
            level.current->AsObject()->Adopt(level.members);
            level.saved_state = tsFinish;
        } else if (c == u',')
            level.saved_state = tsObjectFieldStart;
        else
            return Fail(teParseObjectValueSep);
        level.state = tsEatws;
        return Step::Consume;
    }
}

void TJSONParseMachine::AddMember(IJSONObject value)
{
    TJSONTokenerSrec& level = Level();
    // Members are gathered in order and adopted into the object at '}'.
    level.members.push_back(TJSONEntry{std::move(level.field_name), std::move(value)});
    // The moved-from name is cleared for the next member.
    level.field_name.clear();
    level.saved_state = tsObjectSep;
    level.state = tsEatws;
}

TJSONParseMachine::Step TJSONParseMachine::FieldStart(char16_t c)
{
    TJSONTokenerSrec& level = Level();
    if (c == u'}') {
        level.current->AsObject()->Adopt(level.members);
        level.saved_state = tsFinish;
        level.state = tsEatws;
        return Step::Consume;
    }
    if (c == u'"' || c == u'\'') {
        tok.quote_char = c;
        tok.pb.Reset();
        level.state = tsObjectField;
        return Step::Consume;
    }
    // For unquoted names, strict parsing refuses any first character below U+0100 and lenient
    // parsing refuses the path delimiters, so {a:1} reads only when not strict.
    if (c < 0x100 && (strict || IsPathDelimiter(c)))
        return Fail(teParseObjectKeyName);
    tok.pb.Reset();
    level.state = tsObjectUnquotedField;
    return Step::Again;
}

IJSONObject TJSONObject::ParseEx(TJSONTokenizer& tok, const char16_t* str, int len, bool strict,
                                 const IJSONObject& self, TJSONFindOptions options, const IJSONObject& put,
                                 TJSONType dt)
{
    // The machine is built per call; all state it changes lives in tok.
    TJSONParseMachine machine(tok, str, len, strict, self, options, put, dt);
    return machine.Run();
}

namespace {

// ParseString reuses one tokenizer per thread, so a short parse or path read costs no
// tokenizer set-up; a parse started from a method called during another gets its own.
class TokenizerLease
{
public:
    TokenizerLease()
    {
        // While this thread's tokenizer is leased, a nested parse gets a tokenizer of its own.
        if (cache.busy) {
            own = std::make_unique<TJSONTokenizer>();
            return;
        }
        cache.busy = true;
        cache.tok.line = 1;
        cache.tok.col = 0;
    }
    ~TokenizerLease()
    {
        if (own)
            return;
        // Drops the references the levels still hold.
        cache.tok.Reset();
        cache.busy = false;
    }
    TokenizerLease(const TokenizerLease&) = delete;
    TokenizerLease& operator=(const TokenizerLease&) = delete;

    TJSONTokenizer& Get() { return own ? *own : cache.tok; }

private:
    struct Cache
    {
        TJSONTokenizer tok;
        bool busy = false;
    };
    static thread_local Cache cache;
    std::unique_ptr<TJSONTokenizer> own;
};

thread_local TokenizerLease::Cache TokenizerLease::cache;

} // namespace

IJSONObject TJSONObject::ParseString(const QString& s, bool strict, bool partial, const IJSONObject& self,
                                     TJSONFindOptions options, const IJSONObject& put, TJSONType dt)
{
    TokenizerLease lease;
    TJSONTokenizer& tok = lease.Get();
    const auto* text = reinterpret_cast<const char16_t*>(s.utf16());
    // With len -1 the text is read up to QString's terminating zero.
    IJSONObject result = ParseEx(tok, text, -1, strict, self, options, put, dt);
    if (tok.err != teSuccess)
        return {};
    // The machine stops on the terminating zero, or just past it after a comment.
    if (!partial && tok.char_offset < s.size())
        return {};
    return result;
}

IJSONObject ParseJSON(const QString& text)
{
    // Lenient and partial: text after the value is ignored.
    return TJSONObject::ParseString(text, false, true);
}

bool ParseJSONOrDefault(const QString& text, IJSONObject& value, int kind)
{
    // Non-empty text is parsed; empty text gives NewJSONObject for kind 0, NewJSONArray for 1, the
    // parse of the empty text for 2, and nothing otherwise. The result says whether a value is
    // held.
    if (!text.isEmpty())
        value = ParseJSON(text);
    else if (kind == 0)
        value = NewJSONObject();
    else if (kind == 1)
        value = NewJSONArray();
    else if (kind == 2)
        value = ParseJSON(text);
    else
        value.reset();
    return value != nullptr;
}
