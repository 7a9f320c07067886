#pragma once

#include "core/json/JSONTokenizer.h"

// Blanks between tokens.
inline bool IsWhitespace(char16_t c)
{
    return c == 0x08 || c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == u' ';
}

// The characters a number literal is read with; its text is checked when it is converted.
inline bool IsNumberChar(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'E' || c == u'e';
}

// The characters that end a path segment; none from U+0080 on.
inline bool IsPathDelimiter(char16_t c)
{
    switch (c) {
    case 0x00:
    case 0x08:
    case 0x09:
    case 0x0A:
    case 0x0C:
    case 0x0D:
    case u' ':
    case u'"':
    case u'(':
    case u')':
    case u',':
    case u'.':
    case u':':
    case u'[':
    case u']':
    case u'{':
    case u'}':
        return true;
    default:
        return false;
    }
}

// One run of the parser over one piece of text: JSON parsing and path evaluation
// share this character-driven state machine. The lexical state lives in the tokenizer,
// so a later run can go on where this one stopped.
class TJSONParseMachine
{
public:
    TJSONParseMachine(TJSONTokenizer& tok, const char16_t* str, int len, bool strict, const IJSONObject& self,
                      TJSONFindOptions options, const IJSONObject& put, TJSONType dt);

    IJSONObject Run();

private:
    // Consume moves to the next character, Again re-examines the same one.
    enum class Step
    {
        Consume,
        Again,
        End
    };

    TJSONTokenerSrec& Level() { return tok.stack[size_t(tok.depth)]; }
    void FinishWith(IJSONObject value)
    {
        TJSONTokenerSrec& level = Level();
        level.current = std::move(value);
        level.saved_state = tsFinish;
        level.state = tsEatws;
    }
    Step Fail(TJSONTokenizerError error);
    Step Push(TJSONTokenerState state);
    QString Scratch() const;
    // A quoted text that runs to its closing quote within this text needs no scratch copy.
    bool QuotedRun(int offset, int& end) const;
    bool TakeSeparator(int& offset, char16_t separator) const;
    int RunEnd(int offset, char16_t stop1, char16_t stop2) const;
    Step AppendRun(int& offset, char16_t stop1, char16_t stop2);
    bool ReadPlain();
    void TrackPosition();
    IJSONObject Result();

    Step Handle(char16_t c, int& offset);
    Step Eatws(char16_t c, int& offset);
    Step Comment(char16_t c, int& offset);
    Step Start(char16_t c);
    Step Finish();
    Step StringEscape(char16_t c);
    Step HexEscape(char16_t c, int digitCount);
    Step LiteralWord(char16_t c, const char16_t* word, int wordLength, const char16_t* other,
                     int otherLength);
    Step Number(char16_t c, int& offset);
    bool ScalarInPlace(char16_t c, int& offset, IJSONObject& value);
    IJSONObject NumberValue();
    IJSONObject IndexLiteral(qint64 value);
    Step BareWord(char16_t c, int& offset);
    Step Array(char16_t c, int& offset);
    Step Object(char16_t c, int& offset);
    void AddMember(IJSONObject value);
    Step FieldStart(char16_t c);

    // Path evaluation; see JSONPathEvaluation.cpp.
    Step PathSegment(char16_t c);
    Step ObjectSegment(char16_t c, const QString& segment);
    Step ArraySegment(char16_t c);
    Step IndexedSegment(char16_t c, int index);
    Step MethodSegment(char16_t c);
    Step Evaluation(char16_t c);
    Step MethodArgument(char16_t c);
    bool AtPathEnd() const { return expressionDepth == 0; }

    TJSONTokenizer& tok;
    const char16_t* str;
    int len;
    bool strict;
    const IJSONObject& self;
    TJSONFindOptions options;
    const IJSONObject& put;
    TJSONType dt;
    // The value a finished level hands up to its parent.
    IJSONObject child;
    // Nesting of index and argument expressions within the path.
    int expressionDepth = 0;
};
