#pragma once

#include "equation/foundations/MathColors.h"
#include "equation/foundations/MathErrors.h"

#include <QString>

class TParserCommand;
struct TParserParam;

// Which entities a dimension argument may name besides plain units.
struct TDimensionEntities
{
    bool Size = false;
    bool Relative = false;
    bool Default = false;
};

// The readers of command arguments. Each raises EMathParserException at the argument's position.

// Appends the whole text as one dimension to the command's sizes; error 16.
void AddDimensionParam(TParserCommand& ACommand, const QString& AText, int APosition,
                       TDimensionEntities AEntities);
// A colour name, model or "default"; "transparent" only when allowed. Error 5 with the text.
TMathColor ReadColorParam(const QString& AText, bool AAllowTransparent, int APosition);
// Decimal, or hexadecimal after "$"; blanks around it are ignored.
bool TryReadInteger(const QString& AText, qint32& AValue);
// Only a Unicode scalar value names a character: no surrogate half, nothing beyond the last plane.
bool IsCharacterCode(qint32 ACode);
// A character code as an integer text or as "x" and hexadecimal digits, the form the native
// writer gives characters without a name; false unless it names a character.
bool TryReadCharacterCode(const QString& AText, qint32& ACode);
// An integer of at least AMinimum, else AError with the text.
qint32 ReadIntegerParam(const QString& AText, int APosition, qint32 AMinimum, TMathErrorId AError);
// The option of a break command: the line it aligns to, a non-negative integer; error 23.
void ReadBreakAlignOption(TParserCommand& ACommand);
// The option as single-letter flags from ALetters, blanks removed; error 21 at the first other character.
QString ReadOptionLetters(const TParserCommand& ACommand, const QString& ALetters);

// A delimiter of a character-list option; "." and "0" stand for none (0): the editor's
// gallery writes its matrices without fences as "\matrix[0 0]".
char32_t DelimiterFromChar(char32_t AChar);

// Parses parameter AIndex into a group and adds it to the command's groups.
void AddParamGroup(TParserCommand& ACommand, int AIndex);
// Every parameter in order.
void AddParamGroups(TParserCommand& ACommand);
// The option, when one was given, becomes the command's option group.
void SetOptionGroupFromText(TParserCommand& ACommand);
