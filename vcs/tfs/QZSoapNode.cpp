/*
 * Builds a TQZSoapNode tree from reply bytes using a pull tokenizer. SoapTreeBuilder keeps a stack
 * of open elements with their written names, plus a stack of namespace bindings with one mark per
 * open element. Start tags push onto the stack; end tags pop and move the finished node into its
 * parent, and the outermost element becomes the root. Text and CDATA go to the innermost open
 * element. The builder refuses excess depth, undeclared prefixes, mismatched end tags, a second
 * document element and an unclosed document. Child and ChildrenNamed filter direct children
 * through Is.
 */
#include "vcs/tfs/QZSoapNode.h"

#include "project/xml/XmlTokenizer.h"
#include "vcs/tfs/QZSoapExceptions.h"

namespace {

// An empty Prefix stands for a default namespace declaration.
struct NamespaceBinding
{
    QString Prefix;
    QString URI;
};

class SoapTreeBuilder
{
public:
    TQZSoapNode Build(const QByteArray& bytes);

private:
    void Open(const xml::Tokenizer& parser);
    void Close(QByteArrayView name);
    QString ResolvePrefix(const QString& prefix) const;

    // The open elements, outermost first; a closed one moves into its parent.
    std::vector<TQZSoapNode> FOpen;
    // Qualified names as written, so an end tag must repeat the same prefix: </a:x> does not close
    // <b:x> even when both prefixes share a URI.
    std::vector<QString> FOpenNames;
    std::vector<NamespaceBinding> FBindings;
    // For each open element, this holds the number of bindings that existed before its own
    // declarations, so closing it drops exactly the bindings it declared.
    std::vector<size_t> FBindingMarks;
    TQZSoapNode FRoot;
    bool FHaveRoot = false;
};

[[noreturn]] void refuse(const QString& reason)
{
    throw EQZSoapError(QStringLiteral("The SOAP reply cannot be read: ") + reason);
}

// Searches newest first, so an inner declaration shadows an outer one. An unprefixed name with no
// default binding gets an empty URI, while an undeclared prefix is refused.
QString SoapTreeBuilder::ResolvePrefix(const QString& prefix) const
{
    for (auto binding = FBindings.rbegin(); binding != FBindings.rend(); ++binding) {
        if (binding->Prefix == prefix)
            return binding->URI;
    }
    if (!prefix.isEmpty())
        refuse(QStringLiteral("the prefix \"%1\" is not declared").arg(prefix));
    return {};
}

void SoapTreeBuilder::Open(const xml::Tokenizer& parser)
{
    // Once the root has closed, the stack is empty again and FHaveRoot is set, so any further
    // start tag is a second document element.
    if (FHaveRoot && FOpen.empty())
        refuse(QStringLiteral("more than one document element"));
    // The check runs before the push. With 64 elements open, a 65th is refused.
    if (int(FOpen.size()) >= kMaxSoapDepth)
        refuse(QStringLiteral("elements are nested deeper than %1").arg(kMaxSoapDepth));
    // The mark is taken and the element's declarations are read before its name is resolved, so an
    // element can use a prefix it declares itself.
    FBindingMarks.push_back(FBindings.size());
    const auto& attributes = parser.attributes();
    for (size_t index = 0; index < attributes.size(); ++index) {
        const QByteArrayView name = attributes[index].name;
        if (name == "xmlns")
            FBindings.push_back({QString(), parser.attributeValue(int(index))});
        else if (name.startsWith("xmlns:"))
            FBindings.push_back({QString::fromUtf8(name.sliced(6)), parser.attributeValue(int(index))});
    }
    const QString qualifiedName = QString::fromUtf8(parser.name());
    const qsizetype colon = qualifiedName.indexOf(u':');
    TQZSoapNode node;
    // When there is no colon, colon is -1 and mid(0) keeps the whole name. "soap:Body" yields
    // "Body" with the prefix "soap".
    node.LocalName = qualifiedName.mid(colon + 1);
    node.NamespaceURI = ResolvePrefix(colon < 0 ? QString() : qualifiedName.left(colon));
    FOpen.push_back(std::move(node));
    FOpenNames.push_back(qualifiedName);
    FHaveRoot = true;
}

void SoapTreeBuilder::Close(QByteArrayView name)
{
    if (FOpen.empty() || FOpenNames.back() != QString::fromUtf8(name))
        refuse(
            QStringLiteral("the end tag </%1> does not close the open element").arg(QString::fromUtf8(name)));
    TQZSoapNode node = std::move(FOpen.back());
    FOpen.pop_back();
    FOpenNames.pop_back();
    // Removes the bindings declared by the closing element, using its mark.
    FBindings.resize(FBindingMarks.back());
    FBindingMarks.pop_back();
    if (FOpen.empty())
        FRoot = std::move(node);
    else
        FOpen.back().Children.push_back(std::move(node));
}

TQZSoapNode SoapTreeBuilder::Build(const QByteArray& bytes)
{
    xml::Tokenizer parser;
    parser.setInput(bytes);
    while (parser.next()) {
        switch (parser.kind()) {
        case xml::PieceKind::StartTag:
            Open(parser);
            break;
        // A self-closing tag opens and then closes at once, and its name matches itself.
        case xml::PieceKind::EmptyTag:
            Open(parser);
            Close(parser.name());
            break;
        case xml::PieceKind::EndTag:
            Close(parser.name());
            break;
        // Text outside any element is dropped. Text split by child elements is joined:
        // <a>x<b/>y</a> gives "xy".
        case xml::PieceKind::Text:
        case xml::PieceKind::CData:
            if (!FOpen.empty())
                FOpen.back().Text += parser.text();
            break;
        default:
            break;
        }
    }
    // Empty input fails here because no root was ever opened.
    if (!FHaveRoot || !FOpen.empty())
        refuse(QStringLiteral("the document ends before its document element is closed"));
    return std::move(FRoot);
}

} // namespace

// Returns the first match in document order.
const TQZSoapNode* TQZSoapNode::Child(QStringView localName, QStringView namespaceSuffix) const
{
    for (const TQZSoapNode& child : Children) {
        if (child.Is(localName, namespaceSuffix))
            return &child;
    }
    return nullptr;
}

std::vector<const TQZSoapNode*> TQZSoapNode::ChildrenNamed(QStringView localName,
                                                           QStringView namespaceSuffix) const
{
    std::vector<const TQZSoapNode*> found;
    for (const TQZSoapNode& child : Children) {
        if (child.Is(localName, namespaceSuffix))
            found.push_back(&child);
    }
    return found;
}

TQZSoapNode ParseSoapDocument(const QByteArray& bytes)
{
    if (bytes.size() > kMaxSoapReplyBytes)
        throw EQZSoapError(QStringLiteral("The SOAP reply is larger than 32 MiB"));
    return SoapTreeBuilder().Build(bytes);
}
