#pragma once

#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathColors.h"
#include "equation/syntax/FunctionScanner.h"
#include "equation/syntax/MathParserErrors.h"
#include "equation/syntax/MatrixItemType.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class TMathAtomList;
class TMathMatrixAtom;
class TParserGroup;
struct TGroupStackProperties;

// One item of the lexeme tree of a linear-syntax text. Positions are 1-based in the whole text.
class TParserLexem
{
public:
    TParserLexem(TParserGroup* AGroup, int APosition) : FOwner(AGroup), FPosition(APosition) {}
    virtual ~TParserLexem() = default;
    TParserLexem(const TParserLexem&) = delete;
    TParserLexem& operator=(const TParserLexem&) = delete;

    TParserGroup* Owner() const { return FOwner; }
    int Position() const { return FPosition; }

    virtual QString AsString() const = 0;
    // Builds the lexeme's atom under the running list state; false when it builds none.
    virtual bool GetAtom(TGroupStackProperties& Stack, TMathAtomPtr& Atom) = 0;
    // Whether the lexeme acts on the matrix whose body holds it, and how.
    virtual bool IsMatrixItem(TMatrixItemType& /*AItem*/) const { return false; }

private:
    TParserGroup* FOwner;
    int FPosition;
};

using TParserLexemPtr = std::unique_ptr<TParserLexem>;

// One UTF-16 unit that is not part of a command, number or group.
class TParserSymbol : public TParserLexem
{
public:
    // A surrogate pair of the text is one symbol: one code point.
    TParserSymbol(TParserGroup* AGroup, int APosition, char32_t ASymbol)
        : TParserLexem(AGroup, APosition), FSymbol(ASymbol)
    {}

    char32_t Symbol() const { return FSymbol; }
    QString AsString() const override;
    bool GetAtom(TGroupStackProperties& Stack, TMathAtomPtr& Atom) override;
    bool IsMatrixItem(TMatrixItemType& AItem) const override;

private:
    char32_t FSymbol;
};

class TParserNumber : public TParserLexem
{
public:
    TParserNumber(TParserGroup* AGroup, int APosition, const QString& ANumber)
        : TParserLexem(AGroup, APosition), FNumber(ANumber)
    {}

    const QString& Number() const { return FNumber; }
    QString AsString() const override;
    bool GetAtom(TGroupStackProperties& Stack, TMathAtomPtr& Atom) override;

private:
    QString FNumber;
};

// A parameter text copied into a macro's expansion: where it starts there (0-based), how
// long it is, and its position in the parsed text.
struct TMacroParamSpan
{
    int Start = 0;
    int Length = 0;
    int SourcePosition = 0;
};

// What a command's arguments gave beside groups and dimensions.
struct TParserCommandValues
{
    TMathColor Color = clMathDefault;
    // The line an inserted break aligns to, when the option gave one.
    std::optional<int> BreakAlignAt;
    // The option of a character-list command, one code point per character or entity.
    QList<char32_t> Characters;
    bool SamePreAlign = true;
    // Where a macro's expansion holds its parameters, so that errors there point at the text.
    QList<TMacroParamSpan> MacroParamSpans;
};

// A backslash command with what the scanner read and the groups its arguments became.
// The rewritten infix commands are made here without a scan.
class TParserCommand : public TParserLexem
{
public:
    // Parameter positions become positions in the whole text.
    TParserCommand(TParserGroup* AGroup, const TParserFunction& AFunction, int AOffset);
    TParserCommand(TParserGroup* AGroup, int APosition, const QString& AName, TMathFunctionType AType,
                   qint32 AOrdValue);
    ~TParserCommand() override;

    const QString& Name() const { return FName; }
    TMathFunctionType Type() const { return FType; }
    qint32 OrdValue() const { return FOrdValue; }
    void SetOrdValue(qint32 AValue) { FOrdValue = AValue; }
    TParserCommandValues& Values() { return FValues; }
    const TParserCommandValues& Values() const { return FValues; }
    QList<TTeXSize>& Sizes() { return FSizes; }
    const QList<TTeXSize>& Sizes() const { return FSizes; }
    const QString& Optional() const { return FOptional; }
    void SetOptional(const QString& AValue) { FOptional = AValue; }
    int OptionPosition() const { return FOptionPosition; }
    const QList<TParserParam>& Params() const { return FParams; }
    // A parameter text normalised by the argument checks; its position stays.
    void SetParamText(int AIndex, const QString& AText) { FParams[AIndex].Text = AText; }
    const QString& Delim1() const { return FDelim1; }
    const QString& Delim2() const { return FDelim2; }
    TTexEnvironment EnvName() const { return FEnvName; }

    // What the option and the parameters were parsed into; null where nothing was.
    TParserGroup* OptionGroup() const { return FOptionGroup.get(); }
    void SetOptionGroup(std::unique_ptr<TParserGroup> AGroup);
    const std::vector<std::unique_ptr<TParserGroup>>& Groups() const { return FGroups; }
    void AddGroup(std::unique_ptr<TParserGroup> AGroup);

    QString AsString() const override;
    bool GetAtom(TGroupStackProperties& Stack, TMathAtomPtr& Atom) override;
    bool IsMatrixItem(TMatrixItemType& AItem) const override;
    char32_t GetChar() const;

private:
    QString FName;
    TMathFunctionType FType;
    qint32 FOrdValue;
    TParserCommandValues FValues;
    QList<TTeXSize> FSizes;
    QString FOptional;
    int FOptionPosition = 0;
    QList<TParserParam> FParams;
    QString FDelim1;
    QString FDelim2;
    TTexEnvironment FEnvName = teUnsupported;
    std::unique_ptr<TParserGroup> FOptionGroup;
    std::vector<std::unique_ptr<TParserGroup>> FGroups;
};

// A braced group, or the root of a text. Groups nest at most MaxNesting deep, so that
// outside text cannot exhaust the stack.
class TParserGroup : public TParserLexem
{
public:
    static constexpr int MaxNesting = 256;
    // A macro may use a parameter twice, so nested macros could double the text at each level.
    static constexpr int MaxMacroExpansions = 4096;

    // Raises error 8 for "{" at APosition when AGroup is already MaxNesting deep.
    TParserGroup(TParserGroup* AGroup, int APosition);
    ~TParserGroup() override;

    const std::vector<TParserLexemPtr>& Items() const { return FItems; }
    void AddItem(TParserLexemPtr AItem) { FItems.push_back(std::move(AItem)); }
    bool ReplaceEnitities() const { return FReplaceEnitities; }
    void SetReplaceEnitities(bool AValue) { FReplaceEnitities = AValue; }
    bool TexStyleNumberParse() const { return FTexStyleNumberParse; }
    void SetTexStyleNumberParse(bool AValue) { FTexStyleNumberParse = AValue; }
    // A checking parse validates only: infix commands stay as they were written.
    bool CheckOnly() const { return FCheckOnly; }
    int Depth() const { return FDepth; }

    // Lexes AExpression into AGroup, whose position is that of the character before the text.
    static void ParseExpression(const QString& AExpression, TParserGroup& AGroup);
    // The same grammar without rewriting infix commands or building atoms.
    bool CheckSyntax(const QString& AExpression, int GroupStart, QString& Error, int& Position);
    // A character list (the options of some commands): one code point per character or
    // entity command; braces and brackets are error 8. APosition as for a group.
    static QList<char32_t> ParseStringExpression(TParserGroup* AGroup, const QString& AExpression,
                                                 int APosition);
    static bool CheckStringExpression(const QString& AExpression, int APosition, QString& Error,
                                      int& Position);

    // Counts one macro expansion in the whole text; past the limit error 8 names the macro at APosition.
    void CountMacroExpansion(const QString& AName, int APosition);

    void ExtractInfixOperations();
    // Takes the root-shift commands out of the option group of a square root; shifts in em add up.
    void ExtractRootShifts(bool& WasUpEx, bool& WasLeftEx, TTeXSize& UpRoot, TTeXSize& LeftRoot);

    QString AsString() const override;
    bool GetAtom(TGroupStackProperties& Stack, TMathAtomPtr& Atom) override;
    // The root group's atoms into AList, from a fresh state.
    void GetTopList(TMathAtomList& AList);
    // ADepth is AList's depth in the atom tree: atoms deeper than the stream can hold raise
    // error 8 for this group's brace.
    void GetList(TMathAtomList& AList, int ADepth);
    // Fills AMatrix cell by cell from the group, a matrix added next under StartProp: "&"
    // ends a cell, a row break a row, and the matrix commands set its rules and properties.
    void SetMatrix(const TGroupStackProperties& StartProp, TMathMatrixAtom& AMatrix);

private:
    // Atoms deeper than the stream can hold raise error 8 for this group's brace.
    void CheckAtomDepth(const TGroupStackProperties& Stack) const;

    std::vector<TParserLexemPtr> FItems;
    bool FReplaceEnitities = true;
    bool FTexStyleNumberParse = false;
    bool FCheckOnly = false;
    int FDepth = 0;
    int FMacroExpansions = 0;
};
