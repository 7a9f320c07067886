#pragma once

#include "project/xml/XmlWriter.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace delphi {
class TStream;
}

// One attribute to write; written when WriteEmpty is set or the value is not empty.
struct TQZAttributeRec
{
    quint32 ID = 0;
    QString Value;
    bool WriteEmpty = false;
};

using TQZAttributeArray = std::vector<TQZAttributeRec>;

// One open element of the exporter.
struct TQZHtmlTag
{
    struct Attribute
    {
        quint32 ID;
        QByteArray Name;
        QString Value;
    };

    QByteArray Name;
    quint32 CheckTagID = 0;
    std::vector<Attribute> Attributes;
    bool StartWritten = false;
    // False once a child was added before any text: the end tag then goes on a line of its own.
    bool SameLine = true;
};

// The exporter's open elements; it owns them.
class TQZHtmlTagStack
{
public:
    void Push(std::unique_ptr<TQZHtmlTag> Tag) { FItems.push_back(std::move(Tag)); }
    std::unique_ptr<TQZHtmlTag> Pop();
    // Null when empty.
    TQZHtmlTag* Peek() const { return FItems.empty() ? nullptr : FItems.back().get(); }
    void Clear() { FItems.clear(); }
    size_t Count() const { return FItems.size(); }

private:
    std::vector<std::unique_ptr<TQZHtmlTag>> FItems;
};

// Writes an XML document element by element, by vocabulary numbers, with
// CR LF line ends and two blanks of indent per level.
class TQZXmlExporter
{
public:
    explicit TQZXmlExporter(const QByteArray& encoding);
    ~TQZXmlExporter();
    TQZXmlExporter(const TQZXmlExporter&) = delete;
    TQZXmlExporter& operator=(const TQZXmlExporter&) = delete;

    const QByteArray& Encoding() const { return FEncoding; }
    int FormatIndex() const { return FFormatIndex; }
    TQZHtmlTag* HtmlTag() const { return FStack.Peek(); }
    quint32 CurrentTagID() const;
    bool StartInclude() const { return FStartInclude; }
    void SetStartInclude(bool value) { FStartInclude = value; }

    TQZHtmlTag* AddHtmlTag(quint32 tagID, const TQZAttributeArray& attributes);
    // An element outside the vocabulary, for documents of other formats (SOAP messages); its
    // attributes go by name with the number 0, and CloseHtmlTag(0) closes it.
    TQZHtmlTag* AddNamedTag(const QByteArray& name);
    void AddHtmlTag(quint32 tagID, const TQZAttributeArray& attributes, bool close, const QString& text);
    void AddHtmlTagOpen(quint32 tagID, const TQZAttributeArray& attributes, const QString& text);
    void AddHtmlTagClose(quint32 tagID, const TQZAttributeArray& attributes, const QString& text);
    void AddHtmlTagCDATA(quint32 tagID, const TQZAttributeArray& attributes, const QString& data);
    void WriteText(const QString& text);
    void AddCDATA(const QString& data);

    void AddHtmlAttribute(quint32 attributeID, const QByteArray& name, const QString& value, bool writeEmpty);
    void AddHtmlAttribute(quint32 attributeID, const QString& value, bool writeEmpty);
    void AddHtmlAttribute(const TQZAttributeRec& attribute);

    void CloseHtmlTag(quint32 expectedTagID);
    void CheckTagID(quint32 tagID) const;

    void WriteToStream(delphi::TStream& stream, bool withBOM) const;
    QByteArray AsBytes(bool withBOM) const;
    void WriteToString(QByteArray& text) const;
    void WriteToWideString(QString& text) const;
    QString DataStrW() const;
    QByteArray DataStrA() const;

private:
    void WriteStartTag(TQZHtmlTag& tag);
    TQZHtmlTag* OpenTag(const QByteArray& name, quint32 tagID);
    void WriteIndent(size_t depth);

    QByteArray FEncoding;
    int FFormatIndex = 0;
    xml::Writer FWriter;
    TQZHtmlTagStack FStack;
    bool FStartInclude = false;
};

TQZAttributeRec MakeAttribute(quint32 attributeID, const QString& value, bool writeEmpty = false);
TQZAttributeRec MakeIntAttribute(quint32 attributeID, int value, bool writeEmpty = false);
TQZAttributeRec MakeInt64Attribute(quint32 attributeID, qint64 value, bool writeEmpty = false);
TQZAttributeRec MakeBoolAttribute(quint32 attributeID, bool value, bool writeEmpty = false);
TQZAttributeRec MakeTrueAttribute(quint32 attributeID, bool value, bool writeEmpty = false);
TQZAttributeRec MakeDateTimeAttribute(quint32 attributeID, double value, bool writeEmpty = false);

// The namespace name of the W3C XInclude standard, given to the root of an included document.
extern const QString kXIncludeNamespace;
