/*
 * Builds an editable tree from the tokenizer's pieces and writes it back as bytes. Every piece at
 * the top of the file, including markup around the document element, is a child of a nameless top
 * element, and the first element among those children is the document element. load() records the
 * character set and byte-order mark it read. save() reuses both, so output comes back in the form
 * it was read in. takeRoot() remembers the document element's place so that a later setRoot() can
 * put an element back in the same spot.
 */
#include "project/xml/XmlDocument.h"

#include "project/xml/XmlByteScan.h"
#include "project/xml/XmlTokenizer.h"
#include "project/xml/XmlWriter.h"

#include <array>
#include <vector>

namespace xml {
namespace {

// Written by createRoot into a document that is otherwise empty.
const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
constexpr int kIndentBlanks = 2;

// Text with no characters counts as blank too, because the loop finds nothing to reject.
bool isBlankText(QStringView text)
{
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    }
    return true;
}

// White space that begins a new line is layout; blank text within a line (a blank between
// two inline elements) is content.
bool isLayout(const Node& node)
{
    return node.isBlank() && (node.value().startsWith(u'\n') || node.value().startsWith(u'\r'));
}

// An element that holds elements or markup with nothing but layout between them.
bool holdsStructure(const Element& element)
{
    // For example, "<a>\n  <b/>\n</a>" holds structure. "<a> <b/></a>" does not, since its blank
    // starts no line and so is content. An element whose children are all layout text is not
    // structured either.
    bool structured = false;
    for (int index = 0; index < element.childCount(); ++index) {
        const Node& child = *element.child(index);
        if (child.kind() == NodeKind::CData || (child.kind() == NodeKind::Text && !isLayout(child)))
            return false;
        structured = structured || child.kind() != NodeKind::Text;
    }
    return structured;
}

// The names of one document as strings, each made once while it stays in its slot: a
// document spells few names over and over, and elements and attributes then share them.
class NameStrings
{
public:
    // Empty names skip the table, because the hash below reads the name's first and last bytes.
    QString get(QByteArrayView name)
    {
        if (name.isEmpty())
            return QString::fromUtf8(name);
        // The slot is chosen by the size and the first and last bytes. For "p" (0x70) that is
        // (1*31 + 112*7 + 112) % 64 = 927 % 64 = 31.
        Slot& slot = m_slots[(size_t(name.size()) * 31 + quint8(name.front()) * 7 + quint8(name.back())) %
                             m_slots.size()];
        // Two names that share a slot keep replacing each other. The result is still correct, only
        // made again.
        if (slot.bytes.size() != name.size() ||
            !bytescan::sameBytes(slot.bytes.constData(), name.data(), name.size())) {
            slot.bytes = name.toByteArray();
            slot.string = QString::fromUtf8(name);
        }
        return slot.string;
    }

private:
    struct Slot
    {
        QByteArray bytes;
        QString string;
    };
    std::array<Slot, 64> m_slots;
};

class DocumentWriter
{
public:
    // The lead, such as a byte-order mark, is written first as it stands.
    DocumentWriter(bool indented, QByteArrayView lead) : m_indented(indented) { m_writer.writeRaw(lead); }

    // When indented, blank text between top-level pieces is dropped. Each remaining piece is
    // separated by one line break, and one more ends the output if anything was written.
    void writeTop(const Element& top)
    {
        bool first = true;
        for (int index = 0; index < top.childCount(); ++index) {
            const Node& node = *top.child(index);
            if (m_indented && node.isBlank())
                continue;
            if (m_indented && !first)
                m_writer.writeLineBreak();
            writeNode(node, 0);
            first = false;
        }
        if (m_indented && !first)
            m_writer.writeLineBreak();
    }

    const QByteArray& utf8() const { return m_writer.utf8(); }

private:
    // An element written up to its children: the next child and how its children are laid out.
    struct OpenElement
    {
        const Element* element;
        int next;
        int depth;
        bool indentChildren;
    };

    // The node and all below it, with a stack of our own: a deep document must not take
    // the call stack with it.
    void writeNode(const Node& node, int depth)
    {
        // Each entry is an element whose start tag is written and whose end tag is still due. The
        // loop ends once the element passed in, and everything under it, is closed.
        std::vector<OpenElement> open;
        writeStart(node, depth, open);
        while (!open.empty()) {
            // This reference can dangle once writeStart pushes onto the vector, so it is read only
            // before that call.
            OpenElement& current = open.back();
            // All children are written: indent back to the element's own depth if its children
            // were indented, then close it.
            if (current.next == current.element->childCount()) {
                if (current.indentChildren)
                    writeIndent(current.depth);
                m_writer.writeEndTag(current.element->name());
                open.pop_back();
                continue;
            }
            const Node& child = *current.element->child(current.next++);
            // Inside a structured element the indentation takes the place of the blank text
            // between children.
            if (current.indentChildren && child.isBlank())
                continue;
            if (current.indentChildren)
                writeIndent(current.depth + 1);
            // Children of an unstructured element keep their parent's depth, so a structured
            // element nested in text indents relative to that depth.
            writeStart(child, current.indentChildren ? current.depth + 1 : current.depth, open);
        }
    }

    // The whole node, or for an element with children its start tag, the element then open.
    void writeStart(const Node& node, int depth, std::vector<OpenElement>& open)
    {
        switch (node.kind()) {
        case NodeKind::Element: {
            const auto& element = static_cast<const Element&>(node);
            m_writer.openTag(element.name());
            for (const auto& [attributeName, value] : element.attributes())
                m_writer.writeAttribute(attributeName, value);
            // An element without children is written as an empty tag and never goes on the stack.
            m_writer.closeTag(element.childCount() == 0);
            if (element.childCount() > 0)
                open.push_back({&element, 0, depth, m_indented && holdsStructure(element)});
            break;
        }
        case NodeKind::Text:
            m_writer.writeText(node.value());
            break;
        case NodeKind::CData:
            m_writer.writeCData(node.value());
            break;
        case NodeKind::Markup:
            // Markup holds the piece exactly as it was read, so it is written unescaped.
            m_writer.writeRaw(node.value().toUtf8());
            break;
        }
    }

    void writeIndent(int depth)
    {
        m_writer.writeLineBreak();
        // The indent is kIndentBlanks blanks per level; depth 3 gives a line break and 6 blanks.
        m_writer.writeRaw(QByteArray(depth * kIndentBlanks, ' '));
    }

    bool m_indented;
    Writer m_writer;
};

} // namespace

Node::Node(NodeKind kind, QString value) : m_kind(kind), m_value(std::move(value)) {}

bool Node::isBlank() const
{
    // Only text nodes can be blank. CDATA made of white space alone is still content.
    return m_kind == NodeKind::Text && isBlankText(m_value);
}

Element::Element(QString name) : Node(NodeKind::Element), m_name(std::move(name)) {}

bool Element::hasAttribute(QStringView name) const
{
    for (const auto& attribute : m_attributes) {
        if (attribute.first == name)
            return true;
    }
    return false;
}

QString Element::attribute(QStringView name) const
{
    for (const auto& attribute : m_attributes) {
        if (attribute.first == name)
            return attribute.second;
    }
    return QString();
}

void Element::setAttribute(const QString& name, const QString& value)
{
    // A name that is already present keeps its position and only gets the new value.
    for (auto& attribute : m_attributes) {
        if (attribute.first == name) {
            attribute.second = value;
            return;
        }
    }
    m_attributes.append({name, value});
}

bool Element::removeAttribute(QStringView name)
{
    for (qsizetype index = 0; index < m_attributes.size(); ++index) {
        if (m_attributes[index].first == name) {
            m_attributes.removeAt(index);
            return true;
        }
    }
    return false;
}

Element* Element::findElement(QStringView name) const
{
    for (const auto& node : m_children) {
        if (node->kind() == NodeKind::Element && static_cast<Element*>(node.get())->name() == name)
            return static_cast<Element*>(node.get());
    }
    return nullptr;
}

QList<Element*> Element::elements(QStringView name) const
{
    QList<Element*> found;
    for (const auto& node : m_children) {
        if (node->kind() != NodeKind::Element)
            continue;
        auto* element = static_cast<Element*>(node.get());
        if (name.isEmpty() || element->name() == name)
            found << element;
    }
    return found;
}

Node* Element::addNode(std::unique_ptr<Node> node)
{
    // The node's parent is set before it is stored, so parent() is right from the moment the node
    // is added.
    node->m_parent = this;
    m_children.push_back(std::move(node));
    return m_children.back().get();
}

Node* Element::insertNode(int index, std::unique_ptr<Node> node)
{
    node->m_parent = this;
    // The index must lie in 0..childCount(); the vector does not check it.
    return m_children.insert(m_children.begin() + index, std::move(node))->get();
}

std::unique_ptr<Node> Element::takeNode(int index)
{
    // The index must name an existing child. Clearing the parent marks the node as no longer part
    // of this tree.
    std::unique_ptr<Node> node = std::move(m_children[size_t(index)]);
    m_children.erase(m_children.begin() + index);
    node->m_parent = nullptr;
    return node;
}

Element* Element::addElement(const QString& name)
{
    return static_cast<Element*>(addNode(std::make_unique<Element>(name)));
}

Element* Element::addTextElement(const QString& name, const QString& text)
{
    Element* element = addElement(name);
    element->setText(text);
    return element;
}

bool Element::removeElement(const Element* element)
{
    for (auto node = m_children.begin(); node != m_children.end(); ++node) {
        if (node->get() == element) {
            // Erasing destroys the element and everything below it, so any pointer to them dangles
            // afterwards.
            m_children.erase(node);
            return true;
        }
    }
    return false;
}

QString Element::text() const
{
    QString text;
    for (const auto& node : m_children) {
        if (node->kind() == NodeKind::Text || node->kind() == NodeKind::CData)
            text += node->value();
    }
    return text;
}

void Element::setText(const QString& text)
{
    // Every child goes, elements included, and all of them are destroyed.
    m_children.clear();
    if (!text.isEmpty())
        addNode(std::make_unique<Node>(NodeKind::Text, text));
}

// The top element has an empty name and is never written itself, only its children are.
Document::Document() : m_top(QString()) {}

bool Document::load(const QByteArray& bytes)
{
    // Clears everything from any earlier load, so a failed load leaves an empty document.
    m_top.setText(QString());
    m_rootPlace = -1;
    m_error.clear();
    Tokenizer tokenizer;
    tokenizer.setInput(bytes);
    // Charset and mark are kept for save() even when the load then fails.
    m_charset = tokenizer.charset();
    m_bom = tokenizer.bom();
    Element* current = &m_top;
    int depth = 0;
    NameStrings names;
    while (tokenizer.next()) {
        switch (tokenizer.kind()) {
        case PieceKind::StartTag:
        case PieceKind::EmptyTag: {
            // Checked before the element is added, so the tree never gets deeper than kMaxDepth.
            // On failure the whole tree is dropped, not only the part below the limit.
            if (depth == kMaxDepth) {
                m_top.setText(QString());
                m_error =
                    QStringLiteral("The XML document nests elements deeper than %1 levels.").arg(kMaxDepth);
                return false;
            }
            // Names go through the cache, so repeated names share one string.
            Element* element = current->addElement(names.get(tokenizer.name()));
            for (int index = 0; index < int(tokenizer.attributes().size()); ++index) {
                const Attribute& attribute = tokenizer.attributes()[size_t(index)];
                // setAttribute merges a name that appears twice in a tag: the later value
                // overwrites the earlier one in the earlier one's place.
                if (!attribute.removed)
                    element->setAttribute(names.get(attribute.name), tokenizer.attributeValue(index));
            }
            if (tokenizer.kind() == PieceKind::StartTag) {
                current = element;
                ++depth;
            }
            break;
        }
        case PieceKind::EndTag: {
            // An end tag closes the nearest open element of its name; a stray one is passed over.
            const QString name = names.get(tokenizer.name());
            // This counts the levels being closed. With a, b, c open and the end tag "b", c gives
            // 1 and b gives 2, so current becomes a and depth drops by 2.
            int closed = 1;
            for (Element* open = current; open != &m_top; open = open->parent(), ++closed) {
                if (open->name() == name) {
                    current = open->parent();
                    depth -= closed;
                    break;
                }
            }
            break;
        }
        case PieceKind::Text:
            current->addNode(std::make_unique<Node>(NodeKind::Text, tokenizer.text()));
            break;
        case PieceKind::CData:
            current->addNode(std::make_unique<Node>(NodeKind::CData, tokenizer.text()));
            break;
        case PieceKind::Declaration:
        case PieceKind::ProcessingInstruction:
        case PieceKind::Comment:
        case PieceKind::DocumentType:
            // Declarations, instructions, comments and document types are kept as their raw bytes
            // read as UTF-8.
            current->addNode(std::make_unique<Node>(NodeKind::Markup, QString::fromUtf8(tokenizer.raw())));
            break;
        case PieceKind::None:
            break;
        }
    }
    // Text or markup alone, without an element, is a failure, but what was read stays in the tree.
    if (!root())
        m_error = QStringLiteral("The XML document holds no element.");
    return root() != nullptr;
}

Element* Document::root() const
{
    // This is a scan of the top's children, so it costs a new list on every call.
    const QList<Element*> elements = m_top.elements();
    return elements.isEmpty() ? nullptr : elements.first();
}

Element* Document::createRoot(const QString& name)
{
    // Only the document element is removed; markup before and after it stays. If nothing is left,
    // a declaration goes first.
    if (Element* old = root())
        m_top.removeElement(old);
    if (m_top.childCount() == 0)
        m_top.addNode(std::make_unique<Node>(NodeKind::Markup, kDeclaration));
    return m_top.addElement(name);
}

std::unique_ptr<Element> Document::takeRoot()
{
    for (int index = 0; index < m_top.childCount(); ++index) {
        if (m_top.child(index)->kind() == NodeKind::Element) {
            m_rootPlace = index;
            // The index is remembered before the node is taken out, so setRoot can put an element
            // back where this one stood.
            return std::unique_ptr<Element>(static_cast<Element*>(m_top.takeNode(index).release()));
        }
    }
    return nullptr;
}

Element* Document::setRoot(std::unique_ptr<Element> element)
{
    // A remembered place beyond the current children, left behind after edits to the top, falls
    // back to appending.
    int place = m_rootPlace >= 0 && m_rootPlace <= m_top.childCount() ? m_rootPlace : m_top.childCount();
    for (int index = 0; index < m_top.childCount(); ++index) {
        if (m_top.child(index)->kind() == NodeKind::Element) {
            // The old document element is destroyed, and the new one takes its index.
            m_top.takeNode(index);
            place = index;
            break;
        }
    }
    m_rootPlace = -1;
    return static_cast<Element*>(m_top.insertNode(place, std::move(element)));
}

QByteArray Document::save(bool indented) const
{
    // With no mark read, none is written.
    const QByteArray mark = m_bom == ByteOrderMark::Unknown ? QByteArray() : byteOrderMarkBytes(m_bom);
    // UTF-8 is what the writer collects: it is handed out as it stands, mark included.
    if (m_charset == Charset::Utf8) {
        DocumentWriter writer(indented, mark);
        writer.writeTop(m_top);
        return writer.utf8();
    }
    DocumentWriter writer(indented, {});
    writer.writeTop(m_top);
    // For other charsets the mark is prepended after conversion, so it is never converted itself.
    return mark + fromUtf8(writer.utf8(), m_charset);
}

} // namespace xml
