#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class TOxtParser;

// One element of an extension's XML file: its name as written, its attributes as lines of
// "name=value" each ended by CR LF, its character content and its children. Texts are kept
// as the document's bytes and decoded on reading.
class TOxtNode
{
public:
    TOxtNode(TOxtParser* AReader, TOxtNode* AParent, int ALevel);
    TOxtNode(const TOxtNode&) = delete;
    TOxtNode& operator=(const TOxtNode&) = delete;

    QString Name() const;
    QString Value() const;
    QString Attr() const;
    TOxtNode* Parent() const { return FParent; }
    QString ParentName() const;
    // -1 for the root, 0 for top-level elements.
    int Level() const { return FLevel; }
    int Count() const { return int(FItems.size()); }
    TOxtNode* Item(int AIndex) const { return FItems[size_t(AIndex)].get(); }

    // The first descendant, depth first, whose name equals AName exactly; null when none.
    TOxtNode* NodeByName(QByteArrayView AName) const;
    // Appends every descendant with that name, depth first.
    void NodesByName(QByteArrayView AName, QList<TOxtNode*>& AList) const;
    // The decoded value of the attribute line AName=...; empty when missing.
    QString Attrib(QByteArrayView AName) const;

private:
    friend class TOxtParser;

    TOxtParser* FReader;
    TOxtNode* FParent;
    int FLevel;
    // Its position among its parent's items, so that the next sibling is found at once.
    size_t FIndex = 0;
    QByteArray FName;
    QByteArray FAttr;
    QByteArray FValue;
    std::vector<std::unique_ptr<TOxtNode>> FItems;
};

// A forgiving reader of the description, manifest and configuration files of ".oxt"
// archives: one pass of a character state machine that checks nothing and never fails.
class TOxtParser
{
public:
    explicit TOxtParser(const QByteArray& Source);
    TOxtParser(const TOxtParser&) = delete;
    TOxtParser& operator=(const TOxtParser&) = delete;

    // Leaves an empty root.
    void Clear();
    TOxtNode* Root() const { return FRoot.get(); }
    TOxtNode* GetFirst() const;
    // The next node in document order: first child, else next sibling, else the next
    // sibling of the nearest ancestor that has one; null at the end.
    TOxtNode* GetNext(const TOxtNode* Node) const;
    // A dump of the tree: each node with its value and attribute lines, indented by level.
    QString AsText() const;

    bool UTF8Encoded() const { return FUTF8Encoded; }
    int Codepage() const { return FCodepage; }
    // Bytes of the document as text, with the five predefined entities replaced.
    QString DecodeText(QByteArrayView AText) const;

private:
    void Parse(const QByteArray& ASource);
    void ApplyDeclaredEncoding();

    std::unique_ptr<TOxtNode> FRoot;
    bool FUTF8Encoded = true;
    int FCodepage;
};
