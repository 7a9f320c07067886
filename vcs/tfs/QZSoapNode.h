#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

// Limits of a SOAP reply: a hostile or broken server must not fill memory or the stack.
inline constexpr qint64 kMaxSoapReplyBytes = qint64(32) * 1024 * 1024;
inline constexpr int kMaxSoapDepth = 64;

// One element of a SOAP message: its local name, resolved namespace URI, the text directly
// inside it and its child elements. Attributes are not kept; the messages read carry none.
struct TQZSoapNode
{
    QString LocalName;
    QString NamespaceURI;
    QString Text;
    std::vector<TQZSoapNode> Children;

    // The first child of that local name whose namespace URI ends with the suffix (any, when the
    // suffix is empty); null when none.
    const TQZSoapNode* Child(QStringView localName, QStringView namespaceSuffix) const;
    std::vector<const TQZSoapNode*> ChildrenNamed(QStringView localName, QStringView namespaceSuffix) const;
    bool Is(QStringView localName, QStringView namespaceSuffix) const
    {
        return LocalName == localName &&
               (namespaceSuffix.isEmpty() || NamespaceURI.endsWith(namespaceSuffix));
    }
};

// The document element of a reply. Raises EQZSoapError for a reply over 32 MiB, elements
// nested deeper than 64, an undeclared prefix or markup that is not well-formed.
TQZSoapNode ParseSoapDocument(const QByteArray& bytes);
