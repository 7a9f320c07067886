#pragma once

#include "core/delphi/Exceptions.h"
#include "editor/core/QZMemoRange.h"
#include "editor/core/QZSyntaxFont.h"

class TSyntaxScanner;
class TSyntaxColoring;
class TCustomStyle;
class TWordList;

// The syntax editor's own error: a range to be linked into no editor.
class ESourceEdit : public EQZException
{
public:
    using EQZException::EQZException;
};

// One token of a syntax-coloured text: a tracked range linked to its neighbours in text
// order. Freeing it unlinks it, except while the tracked ranges themselves are freed.
class TSyntaxRange : public TMCRange
{
public:
    ~TSyntaxRange() override;

    QString ClassName() const override { return QStringLiteral("TSyntaxRange"); }

    TSyntaxScanner* Scanner() const { return FScanner; }
    TSyntaxRange* PrevRange() const { return FPrevRange; }
    TSyntaxRange* NextRange() const { return FNextRange; }

    int ParenthesisLevel() const { return FParenthesisLevel; }
    void SetParenthesisLevel(int Value) { FParenthesisLevel = Value; }
    // The level of the range after this one.
    virtual int NextParenthesisLevel() const { return FParenthesisLevel; }
    virtual void RecalcParenthesisLevel();
    // RecalcParenthesisLevel; true when a parenthesis changed its level and must be drawn.
    virtual bool UpdateParenthesisLevel();

    // Answered by an old range: Range ends where this one ended, as the same kind of token.
    virtual bool EqualEndingsWith(const TSyntaxRange& Range) const;
    static bool EqualEndings(const TSyntaxRange* Range1, const TSyntaxRange* Range2);
    // A new range of the class T linked before or after this one, in the same editor.
    template <class T> T* InsertBefore();
    template <class T> T* InsertAfter();
    // Frees the old ranges this new one overlaps; see TSyntaxScanner::RemoveOverlapped.
    bool ReplaceOverlapped(TSyntaxRange*& Hint);

    // How the token is drawn with AColoring's prepared fonts.
    virtual TSyntaxFont DrawFont(const TSyntaxColoring& AColoring) const;

private:
    friend class TSyntaxScanner;

    TSyntaxScanner* FScanner = nullptr;
    TSyntaxRange* FPrevRange = nullptr;
    TSyntaxRange* FNextRange = nullptr;
    int FParenthesisLevel = 0;
};

// Plain text between words.
class TNormalTextRange : public TSyntaxRange
{
public:
    QString ClassName() const override { return QStringLiteral("TNormalTextRange"); }
};

// A chunk of text left unsplit while scanning; split when drawn.
class TCustomTextRange : public TSyntaxRange
{
public:
    QString ClassName() const override { return QStringLiteral("TCustomTextRange"); }
};

// A delimited span: a string or a comment.
class TCustomStyleRange : public TSyntaxRange
{
public:
    QString ClassName() const override { return QStringLiteral("TCustomStyleRange"); }
    TCustomStyle* Style() const { return FStyle; }
    void SetStyle(TCustomStyle* Value) { FStyle = Value; }
    bool EqualEndingsWith(const TSyntaxRange& Range) const override;
    TSyntaxFont DrawFont(const TSyntaxColoring& AColoring) const override;

private:
    TCustomStyle* FStyle = nullptr;
};

// A word found in a word list.
class TWordListRange : public TSyntaxRange
{
public:
    QString ClassName() const override { return QStringLiteral("TWordListRange"); }
    TWordList* WordList() const { return FWordList; }
    void SetWordList(TWordList* Value) { FWordList = Value; }
    bool EqualEndingsWith(const TSyntaxRange& Range) const override;
    TSyntaxFont DrawFont(const TSyntaxColoring& AColoring) const override;

private:
    TWordList* FWordList = nullptr;
};

// A run of symbol characters.
class TSymbolRange : public TSyntaxRange
{
public:
    QString ClassName() const override { return QStringLiteral("TSymbolRange"); }
    const QString& Symbol() const { return FSymbol; }
    void SetSymbol(const QString& Value) { FSymbol = Value; }
    bool EqualEndingsWith(const TSyntaxRange& Range) const override;
    TSyntaxFont DrawFont(const TSyntaxColoring& AColoring) const override;

private:
    QString FSymbol;
};

class TNumberRange : public TSyntaxRange
{
public:
    QString ClassName() const override { return QStringLiteral("TNumberRange"); }
    const QString& Number() const { return FNumber; }
    void SetNumber(const QString& Value) { FNumber = Value; }
    bool EqualEndingsWith(const TSyntaxRange& Range) const override;
    TSyntaxFont DrawFont(const TSyntaxColoring& AColoring) const override;

private:
    QString FNumber;
};

enum TParenthesisStyle
{
    psOpening,
    psClosing
};

// One parenthesis; a pair shares one nesting level, 1 for the outermost.
class TParenthesisRange : public TSyntaxRange
{
public:
    QString ClassName() const override { return QStringLiteral("TParenthesisRange"); }
    TParenthesisStyle Style() const { return FStyle; }
    void SetStyle(TParenthesisStyle Value) { FStyle = Value; }
    // Closing for ")", "]" and "}", opening for any other character.
    static TParenthesisStyle StyleOf(QChar C);

    int NextParenthesisLevel() const override;
    void RecalcParenthesisLevel() override;
    bool UpdateParenthesisLevel() override;
    bool EqualEndingsWith(const TSyntaxRange& Range) const override;
    TSyntaxFont DrawFont(const TSyntaxColoring& AColoring) const override;

private:
    TParenthesisStyle FStyle = psOpening;
};
