#pragma once

#include "project/xml/XmlCharset.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

// A small XML document object model that keeps white space: text that is only white space
// stays a text node and is written back as read. Built on the lenient tokenizer, so it
// decodes the predefined entities and numeric references only and never expands a DTD.
namespace xml {

enum class NodeKind
{
    Element,
    Text,
    CData,
    // Markup kept as written: comments, processing instructions, the XML declaration and a
    // document type declaration.
    Markup
};

class Element;

class Node
{
public:
    explicit Node(NodeKind kind, QString value = QString());
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeKind kind() const { return m_kind; }
    Element* parent() const { return m_parent; }
    // Text and CDATA: their text; markup: the piece as written.
    const QString& value() const { return m_value; }
    void setValue(const QString& value) { m_value = value; }
    // A text node of white space alone.
    bool isBlank() const;

private:
    friend class Element;

    NodeKind m_kind;
    Element* m_parent = nullptr;
    QString m_value;
};

class Element : public Node
{
public:
    explicit Element(QString name);

    const QString& name() const { return m_name; }

    const QList<QPair<QString, QString>>& attributes() const { return m_attributes; }
    bool hasAttribute(QStringView name) const;
    QString attribute(QStringView name) const;
    // Replaces the value of an attribute it has, else adds the attribute at the end.
    void setAttribute(const QString& name, const QString& value);
    bool removeAttribute(QStringView name);

    int childCount() const { return int(m_children.size()); }
    Node* child(int index) const { return m_children[size_t(index)].get(); }
    // The first child element of that name, or null.
    Element* findElement(QStringView name) const;
    // The child elements, or those of one name.
    QList<Element*> elements(QStringView name = {}) const;

    Node* addNode(std::unique_ptr<Node> node);
    // The node at that place among the children; index childCount() appends.
    Node* insertNode(int index, std::unique_ptr<Node> node);
    // The child at that place, out of the element and owned by the caller.
    std::unique_ptr<Node> takeNode(int index);
    Element* addElement(const QString& name);
    // A child element holding the text.
    Element* addTextElement(const QString& name, const QString& text);
    // False when the element is not a child of this one.
    bool removeElement(const Element* element);

    // The text and CDATA of the element's own children, joined.
    QString text() const;
    // Replaces every child by one text node (none for an empty text).
    void setText(const QString& text);

private:
    QString m_name;
    QList<QPair<QString, QString>> m_attributes;
    std::vector<std::unique_ptr<Node>> m_children;
};

class Document
{
public:
    Document();

    // Elements nest at most this deep; a deeper document is not read.
    static constexpr int kMaxDepth = 1000;

    // Reads a document in any of the tokenizer's character sets; false, with the document
    // empty and errorString() saying why, when it holds no element or nests too deep.
    bool load(const QByteArray& bytes);
    const QString& errorString() const { return m_error; }
    // The first element at the top, or null.
    Element* root() const;
    // A new document element in place of any old one; an empty document gets an XML
    // declaration for UTF-8 before it.
    Element* createRoot(const QString& name);
    // The document element out of the document, which keeps what stood around it and the
    // place between; null when there is none.
    std::unique_ptr<Element> takeRoot();
    // The element as the document element: in place of the old one, else in the place of
    // the one taken out, else after what the document holds. Unlike createRoot it adds no
    // XML declaration.
    Element* setRoot(std::unique_ptr<Element> element);

    // As read, white space included, in the character set it was read in. Indented, an
    // element that holds only elements and markup has its children on lines of their own,
    // two blanks deeper than itself, in place of the white space between them; an element
    // with text keeps its content as it is.
    QByteArray save(bool indented = false) const;

private:
    Element m_top;
    // Where takeRoot took the document element from; -1 for nowhere.
    int m_rootPlace = -1;
    Charset m_charset = Charset::Utf8;
    ByteOrderMark m_bom = ByteOrderMark::Unknown;
    QString m_error;
};

} // namespace xml
