#pragma once

#include "core/json/JSONTableString2.h"
#include "core/json/JSONTypes.h"
#include "core/json/JSONWriter.h"

#include <array>

enum TJSONTokenerState : quint8
{
    tsEatws,
    tsStart,
    tsFinish,
    tsNull,
    tsCommentStart,
    tsComment,
    tsCommentEol,
    tsCommentEnd,
    tsString,
    tsStringEscape,
    tsIdentifier,
    tsEscapeUnicode,
    tsEscapeHexadecimal,
    tsBoolean,
    tsNumber,
    tsArray,
    tsArrayAdd,
    tsArraySep,
    tsObjectFieldStart,
    tsObjectField,
    tsObjectUnquotedField,
    tsObjectFieldEnd,
    tsObjectValue,
    tsObjectValueAdd,
    tsObjectSep,
    tsEvalProperty,
    tsEvalArray,
    tsEvalMethod,
    tsParamValue,
    tsParamPut,
    tsMethodValue,
    tsMethodPut
};

enum TJSONTokenizerError : quint8
{
    teSuccess,
    teContinue,
    teDepth,
    teParseEof,
    teParseUnexpected,
    teParseNull,
    teParseBoolean,
    teParseNumber,
    teParseArray,
    teParseObjectKeyName,
    teParseObjectKeySep,
    teParseObjectValueSep,
    teParseString,
    teParseComment,
    teEvalObject,
    teEvalArray,
    teEvalMethod,
    teEvalInt
};

// One nesting level of the parser.
struct TJSONTokenerSrec
{
    TJSONTokenerState state = tsEatws;
    TJSONTokenerState saved_state = tsStart;
    IJSONObject obj;
    IJSONObject current;
    QString field_name;
    IJSONObject parent;
    IJSONObject gparent;
    // Items and members collected while an array or object is read; they move into
    // the value at its closing bracket, so its storage is allocated once.
    std::vector<IJSONObject> items;
    std::vector<TJSONEntry> members;
};

// The lexical state of one parse. It survives between calls of ParseEx so that a
// stream can be fed in chunks.
class TJSONTokenizer
{
public:
    // The nesting limit keeps hostile input ("[[[[...") from exhausting the stack.
    static constexpr int MaxDepth = 32;

    TJSONTokenizer();

    void Reset();
    void ResetLevel(int adepth);
    // A member name read recently shares one string instead of allocating another.
    QString MemberName(const char16_t* name, int size);

    TJSONWriterString pb;
    int depth = 0;
    int st_pos = 0;
    // Index of the character at which the last call stopped, within that call's text.
    int char_offset = 0;
    TJSONTokenizerError err = teSuccess;
    char16_t ucs_char = 0;
    char16_t quote_char = 0;
    std::array<TJSONTokenerSrec, MaxDepth> stack;
    // Line (from 1) and column (from 0) of the next character; a tab counts 4 columns.
    int line = 1;
    int col = 0;
    // Recently read member names, for MemberName.
    std::array<QString, 256> names;
    // The values and members read so far by the descent parser, innermost last.
    std::vector<IJSONObject> plainItems;
    std::vector<TJSONEntry> plainMembers;
};
