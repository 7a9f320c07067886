/*
 * Turns the bytes of an XML-like file into a tree of nodes in one pass inside the constructor.
 * Clear makes a root at level -1, and Parse sends every byte through a state machine that appends
 * it to the current node's name, attribute or content buffer. ApplyDeclaredEncoding then reads the
 * first node's encoding attribute. Nodes keep raw bytes and every reader decodes them through
 * DecodeText, so the parser's codepage and UTF-8 flag apply to all texts read afterwards.
 */
#include "formats/OxtParser.h"

#include "formats/CharsetNames.h"
#include "platform/codepage/CodePage.h"

namespace {
// Deeper elements are attached at this depth, so no document makes the tree unbounded.
constexpr int kOxtMaxLevel = 255;

enum class OxtState
{
    Outside,
    ElementName,
    Attributes,
    Content
};
} // namespace

TOxtNode::TOxtNode(TOxtParser* AReader, TOxtNode* AParent, int ALevel)
    : FReader(AReader), FParent(AParent), FLevel(ALevel)
{}

QString TOxtNode::Name() const
{
    return FReader->DecodeText(FName);
}

QString TOxtNode::Value() const
{
    return FReader->DecodeText(FValue);
}

QString TOxtNode::Attr() const
{
    return FReader->DecodeText(FAttr);
}

QString TOxtNode::ParentName() const
{
    return FParent ? FParent->Name() : QString();
}

TOxtNode* TOxtNode::NodeByName(QByteArrayView AName) const
{
    // In document order a node's subtree ends at the first node that is no deeper than it, so the
    // walk stops there. Names are compared as raw bytes, with case.
    for (TOxtNode* node = FReader->GetNext(this); node && node->FLevel > FLevel;
         node = FReader->GetNext(node)) {
        if (node->FName == AName)
            return node;
    }
    return nullptr;
}

void TOxtNode::NodesByName(QByteArrayView AName, QList<TOxtNode*>& AList) const
{
    for (TOxtNode* node = FReader->GetNext(this); node && node->FLevel > FLevel;
         node = FReader->GetNext(node)) {
        if (node->FName == AName)
            AList.append(node);
    }
}

QString TOxtNode::Attrib(QByteArrayView AName) const
{
    qsizetype start = 0;
    // Attribute text is a series of CR LF ended "name=value" lines: version="1.0" encoding="UTF-8"
    // is stored as "version=1.0\r\nencoding=UTF-8\r\n".
    while (start < FAttr.size()) {
        qsizetype end = FAttr.indexOf("\r\n", start);
        if (end < 0)
            end = FAttr.size();
        const QByteArrayView line = QByteArrayView(FAttr).sliced(start, end - start);
        // The '=' check keeps a name like "encoding" from matching a line that starts
        // "encodingX=".
        if (line.size() > AName.size() && line.startsWith(AName) && line[AName.size()] == '=')
            return FReader->DecodeText(line.sliced(AName.size() + 1));
        start = end + 2;
    }
    return {};
}

TOxtParser::TOxtParser(const QByteArray& Source) : FCodepage(platform::codepage::ansiCodePage())
{
    // Parse starts at the root, so the root must exist first; the declared encoding can only be
    // read once the tree holds its first node.
    Clear();
    Parse(Source);
    ApplyDeclaredEncoding();
}

void TOxtParser::Clear()
{
    // Replacing the root frees the whole earlier tree, together with every node that pointers
    // taken from it refer to.
    FRoot = std::make_unique<TOxtNode>(this, nullptr, -1);
}

TOxtNode* TOxtParser::GetFirst() const
{
    return FRoot->FItems.empty() ? nullptr : FRoot->FItems.front().get();
}

TOxtNode* TOxtParser::GetNext(const TOxtNode* Node) const
{
    if (!Node)
        return nullptr;
    // Children come before siblings, which gives depth-first order. The root has no parent, so the
    // climb ends there and returns null.
    if (!Node->FItems.empty())
        return Node->FItems.front().get();
    for (const TOxtNode* node = Node; node->FParent; node = node->FParent) {
        const auto& siblings = node->FParent->FItems;
        if (node->FIndex + 1 < siblings.size())
            return siblings[node->FIndex + 1].get();
    }
    return nullptr;
}

QString TOxtParser::AsText() const
{
    QString text;
    for (const TOxtNode* node = GetFirst(); node; node = GetNext(node)) {
        const int level = std::max(node->FLevel, 0);
        text += QString(level * 4, u' ') + QStringLiteral("NODE: ") + node->Name() +
                QStringLiteral(" VALUE: ") + node->Value() + QStringLiteral("\r\n");
        for (const QString& line : node->Attr().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            text += QString(level * 6, u' ') + QStringLiteral("ATTR: ") + line + QStringLiteral("\r\n");
    }
    return text;
}

QString TOxtParser::DecodeText(QByteArrayView AText) const
{
    // Until a known encoding is declared this decodes as UTF-8, even though the codepage starts as
    // the system ANSI one.
    QString text = FUTF8Encoded ? QString::fromUtf8(AText) : platform::codepage::toUnicode(AText, FCodepage);
    if (!text.contains(u'&'))
        return text;
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""), Qt::CaseInsensitive);
    return text;
}

void TOxtParser::Parse(const QByteArray& ASource)
{
    TOxtNode* current = FRoot.get();
    OxtState state = OxtState::Outside;
    bool inQuotes = false;
    char quote = 0;
    const auto add = [&](char ACharacter) {
        switch (state) {
        case OxtState::ElementName:
            current->FName.append(ACharacter);
            break;
        case OxtState::Attributes:
            current->FAttr.append(ACharacter);
            break;
        case OxtState::Content:
            current->FValue.append(ACharacter);
            break;
        case OxtState::Outside:
            break;
        }
    };
    for (qsizetype index = 0; index < ASource.size(); ++index) {
        const char character = ASource[index];
        switch (character) {
        case '\t':
        case '\n':
        case '\r':
        case ' ':
            // Whitespace is handled by state. Inside quotes each whitespace byte is kept as a
            // space, and whitespace right after a name starts the attributes. Elsewhere inside a
            // tag it is dropped, so a = "b" is stored as a=b.
            if (inQuotes)
                add(' ');
            else if (state == OxtState::ElementName)
                state = OxtState::Attributes;
            else if (state == OxtState::Content)
                add(' ');
            break;
        case '"':
        case '\'':
            if (inQuotes) {
                if (character == quote) {
                    inQuotes = false;
                    // The closing quote ends an attribute line; the quote characters themselves
                    // are never stored.
                    if (state == OxtState::Attributes && !current->FAttr.isEmpty())
                        current->FAttr.append("\r\n");
                } else {
                    add(character);
                }
                break;
            }
            if (state == OxtState::ElementName)
                state = OxtState::Attributes;
            if (state == OxtState::Content) {
                add(character);
            } else {
                inQuotes = true;
                quote = character;
            }
            break;
        case '/':
            if (inQuotes || state == OxtState::Content) {
                add(character);
            } else {
                // Outside quotes and content, a slash closes one level. Both "<a/>" and "</a>"
                // step back to the parent, since the '<' of "</a>" has already left the tag. The
                // root stays current when nothing is open.
                current = current->FParent ? current->FParent : FRoot.get();
                state = OxtState::Outside;
            }
            break;
        case '<':
            if (inQuotes || state == OxtState::Attributes) {
                add(character);
            } else if (state == OxtState::Outside || state == OxtState::Content) {
                // "</" only ends the content; the closing name that follows is dropped because the
                // state is now Outside.
                if (index + 1 < ASource.size() && ASource[index + 1] == '/') {
                    state = OxtState::Outside;
                } else {
                    // Past the depth limit a new element becomes a sibling of the current one:
                    // under a node at level 255 it lands at level 255 again.
                    TOxtNode* parent = current->FLevel < kOxtMaxLevel ? current : current->FParent;
                    auto node = std::make_unique<TOxtNode>(this, parent, parent->FLevel + 1);
                    // The index is the child's position before it is appended, which GetNext uses
                    // to reach the next sibling directly.
                    node->FIndex = parent->FItems.size();
                    current = node.get();
                    parent->FItems.push_back(std::move(node));
                    state = OxtState::ElementName;
                }
            }
            break;
        case '>':
            if (inQuotes)
                add(character);
            else if (state == OxtState::ElementName || state == OxtState::Attributes)
                state = OxtState::Content;
            break;
        default:
            add(character);
            break;
        }
    }
}

void TOxtParser::ApplyDeclaredEncoding()
{
    // A leading XML declaration has no '/' to close it. So the declaration is the first node,
    // holding the encoding attribute, and later elements nest under it.
    const TOxtNode* first = GetFirst();
    if (!first)
        return;
    const int codepage = IsoCharsetCodepage(first->Attrib("encoding"));
    // Zero leaves UTF-8 decoding in place; any other codepage replaces it for every later
    // decoding.
    if (codepage == 0)
        return;
    FCodepage = codepage;
    FUTF8Encoded = false;
}
