#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <QStringConverter>

// Texts above this many characters are refused before the XML parser sees them.
inline constexpr qsizetype MathMLMaxTextLength = 16 * 1024 * 1024;

// Elements nested deeper than this below math are refused (error 44 with the element's name).
inline constexpr int MathMLMaxDepth = 256;

// Parses AText with namespace processing, keeping every text node as written. An attribute in
// the MathML namespace is kept under its local name without namespace, in place of one so
// named without namespace; attributes of other namespaces are left out. No DTD or external
// entity is ever fetched. False with the parser's message when the text is too long
// or not well-formed; a document nested too deep raises EMathMLException.
bool SetMathMLContent(QDomDocument& ADocument, const QString& AText, QString& AError);
// As SetMathMLContent; a text that is not well-formed is parsed again with its named entity
// references replaced (AReplaced then tells so).
bool LoadMathMLDocument(QDomDocument& ADocument, const QString& AText, bool& AReplaced, QString& AError);
// The encoding of XML bytes from their byte-order mark or a UTF-16 "<?xml"; UTF-8 otherwise.
QStringConverter::Encoding DetectXMLEncoding(const QByteArray& AData);
