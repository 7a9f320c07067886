#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <functional>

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

// Hands each declaration with a known name to AHandler, in text order, as
// TQZAttrParser reads it; the readers of style text are built on it. The value
// lives only for the call.
void ForEachDeclaration(const QString& AStyleText,
                        const std::function<void(quint32 ATagID, QStringView AValue)>& AHandler);

// A declaration's value in the 8-bit ANSI code page, as the value readers take it.
QByteArray DeclarationBytes(QStringView AValue);
