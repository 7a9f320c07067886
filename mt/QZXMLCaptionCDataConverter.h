#pragma once

#include "mt/GlossaryIndex.h"
#include "mt/QZLocalGlossary.h"
#include "project/xml/QZCustomXMLReader.h"

#include <QByteArray>
#include <memory>
#include <optional>
#include <vector>

enum TQZParseDirection
{
    pdCDataToCaption,
    pdCaptionToCData
};

// Rewrites topic XML for machine translation and back. To the service, captions kept in
// CDATA sections become element text (escaped, CR LF as "<br/>") and glossary words are
// protected; text of "text" elements that must not be translated is wrapped whole. On the
// way back, caption content becomes a CDATA section again.
class TQZXMLCaptionCDataConverter : public TQZCustomXMLReader
{
public:
    TQZXMLCaptionCDataConverter(TQZParseDirection ADirection, const TLocalGlossary& AGlossary);

    // The converted XML; nothing when AXML is not well-formed (an element left open or
    // closed by another name, a "<" that opens no markup, an unterminated section).
    static std::optional<QString> ConvertCaption(const QString& AXML, TQZParseDirection ADirection,
                                                 const TLocalGlossary& AGlossary);

protected:
    void BeginParse() override;
    void HandleTag(xml::Tokenizer& AParser) override;
    void HandleScannerPiece(xml::Tokenizer& AParser, bool& Handled) override;
    // The result is text: no byte-order mark.
    void WriteBOM(delphi::TStream& AStream) override;

private:
    bool CheckWellFormed(const xml::Tokenizer& AParser);
    void CDataToCaption(xml::Tokenizer& AParser, bool& Handled);
    void CaptionToCData(xml::Tokenizer& AParser, bool& Handled);

    TQZParseDirection FParseDirection;
    int FCaptionDepth = 0;
    std::unique_ptr<xml::Writer> FCaptionContentWriter;
    QString FLastCaptionContent;
    int FProtectionDepth = 0;
    TLocalGlossary FLocalGlossary;
    // Only text to translate is protected.
    std::optional<mt::GlossaryIndex> FGlossaryIndex;
    std::vector<QByteArray> FOpenElements;
    bool FMalformed = false;
};
