#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <memory>

// The kind of a token of style text.
enum TCSSItemType
{
    itHead,      // text before "{"
    itSimple,    // text before ";", "<!--" or "-->"
    itLast,      // non-empty text before "}" or the end
    itEmptyLast, // empty text before "}" or the end
    itComment    // a comment, already cut out of the text
};

// Splits CSS-like style text ("name:value; name:value") into declarations.
// A declaration's name is looked up in the XML vocabulary; TagID is 0 for
// unknown names, heads, comments and tokens without ":".
class TQZAttrParser
{
public:
    explicit TQZAttrParser(const QString& ASource);

    // True while a token was read; the properties then describe it.
    bool ReadToken();

    TCSSItemType ItemType() const { return FItemType; }
    const QString& Item() const { return FItem; }
    const QString& Comment() const { return FComment; }
    qint32 TagID() const { return FTagID; }
    const QString& Value() const { return FValue; }
    bool IsValid() const { return FIsValid; }

private:
    bool AtEnd(int APos) const;
    bool Follows(int APos, QStringView AText) const;
    void SetToken(int AStart, int AEnd, TCSSItemType AType);
    void SetLastToken(int AStart, int AEnd);
    void CutComment(int ATokenStart);
    void SplitDeclaration();

    bool Final = false;
    TCSSItemType FItemType = itSimple;
    QString FText;
    int PFinal = 0;
    int PRun = 0;
    QString FItem;
    QString FComment;
    QString FValue;
    qint32 FTagID = 0;
    bool FIsValid = false;
};

// The declarations with a known name, in text order, as TQZAttrParser reads them; the
// readers of style text are built on it. Text without comments is read in place; a comment,
// which changes the text, is left to the parser. A value lives until the next step.
class TQZDeclarations
{
public:
    explicit TQZDeclarations(QStringView AStyleText);
    ~TQZDeclarations();

    // True while a declaration was read; TagID and Value then describe it.
    bool Next();
    quint32 TagID() const { return FTagID; }
    QStringView Value() const { return FValue; }

private:
    qsizetype SeparatorLength(qsizetype APos) const;
    bool NextInPlace();

    QStringView FText;
    qsizetype FPos = 0;
    bool FDone = false;
    std::unique_ptr<TQZAttrParser> FParser;
    quint32 FTagID = 0;
    QStringView FValue;
};

// Hands each declaration with a known name to AHandler, as TQZDeclarations reads them.
template <class Handler> void ForEachDeclaration(QStringView AStyleText, const Handler& AHandler)
{
    for (TQZDeclarations declarations(AStyleText); declarations.Next();)
        AHandler(declarations.TagID(), declarations.Value());
}

// A declaration's value in the 8-bit ANSI code page, as the value readers take it.
QByteArray DeclarationBytes(QStringView AValue);

// DeclarationBytes without a string of its own for short ASCII values, which most are. The
// bytes live in the object: a reader may look at them but not keep them.
class TQZDeclarationBytes
{
public:
    explicit TQZDeclarationBytes(QStringView AValue);
    TQZDeclarationBytes(const TQZDeclarationBytes&) = delete;
    TQZDeclarationBytes& operator=(const TQZDeclarationBytes&) = delete;

    const QByteArray& Bytes() const { return FBytes; }

private:
    char FBuffer[64];
    QByteArray FBytes;
};
