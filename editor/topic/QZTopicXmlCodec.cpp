/*
 * Connects the topic editors to the TQZXML converter for five jobs: reading a topic file into
 * header, text and plain fields; writing a complete topic file; producing compact XML of one
 * document; reading XML into an existing document; and turning HTML into a document stream. Each
 * function builds its own converter and drops it on return, so no state is shared between calls.
 * Every converter first gets the project's named styles when a store is given.
 */
#include "editor/topic/QZTopicXmlCodec.h"

#include "core/delphi/MemoryStream.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/styles/QZStyleClassCollection.h"
#include "richtext/model/RVFDocument.h"
#include "topic/QZHTMLBlockModel.h"
#include "topic/QZRVImporter.h"
#include "topic/QZRVNormalize.h"
#include "topic/QZTopicDocument.h"
#include "topic/QZXML.h"

namespace {

// The topic version of tidy projects and of the compact form.
constexpr double kTidyTopicVersion = 2.2;

// With a null store the converter gets no named style list.
void FillNamedStyles(TQZXML& AConverter, TQZDataAbstractionLayer* AStore)
{
    if (AStore)
        AStore->Project().Styles().FillStyleListW(AConverter.NamedStyles, true);
}

// The text of the written bytes, from behind a byte-order mark.
QString DecodedXml(const QByteArray& ABytes)
{
    // The three leading bytes are dropped only when the buffer holds at least five bytes; the text
    // is then trimmed of surrounding whitespace.
    const bool bom = ABytes.size() >= 5 && ABytes.startsWith("\xEF\xBB\xBF");
    return QString::fromUtf8(ABytes.mid(bom ? 3 : 0)).trimmed();
}

} // namespace

// AFields is written only on success, so after a failure it keeps whatever the caller had put in
// it.
bool ReadTopicXml(delphi::TStream& AStream, TQZTopicDocument* AHeader, TQZTopicDocument& AText,
                  TQZTopicFields& AFields, TQZDataAbstractionLayer* AStore, QString& AError)
{
    TQZXML converter;
    FillNamedStyles(converter, AStore);
    QString message;
    // The converter may report several read errors; only the first is kept, because it is usually
    // the cause of the rest.
    converter.OnRaiseReadError = [&message](QObject*, const QString& AMessage) {
        if (message.isEmpty())
            message = AMessage;
    };
    TQZXmlTopicRecord record;
    record.HEADER = AHeader;
    record.TEXT = &AText;
    // A read can return true and still have set ParseError, so both are checked; without a
    // reported message the generic text is used.
    if (!converter.ReadTopic(&AStream, QString(), record) || converter.ParseError) {
        AError = message.isEmpty() ? QStringLiteral("The topic could not be read.") : message;
        return false;
    }
    AFields.Title = record.Title;
    AFields.TopicClass = record.TopicClass;
    AFields.Template = record.Template;
    AFields.Status = record.Status;
    AFields.TopicVariables = record.TopicVariables;
    AFields.HelpKeywords = record.HelpKeywords;
    AFields.HelpAKeywords = record.HelpAKeywords;
    AFields.Meta = record.Meta;
    return true;
}

// With a store that asks for tidy XML, the topic version is set to the tidy one; without a store
// the converter's own default stays.
bool WriteTopicXml(delphi::TStream& AStream, const TQZTopicFields& AFields, TQZTopicDocument& AHeader,
                   TQZTopicDocument& AText, const QString& ASchema, delphi::TDateTime AModified,
                   TQZDataAbstractionLayer* AStore, QString& AError)
{
    TQZXML converter;
    if (AStore && AStore->TidyXML())
        converter.TopicVersion = kTidyTopicVersion;
    FillNamedStyles(converter, AStore);
    converter.OpenUTF8(AStream);
    const bool written =
        converter.WriteTopic(AFields.Title, AFields.TopicClass, AFields.Template, AFields.Status,
                             AFields.TopicVariables, AFields.HelpKeywords, AFields.HelpAKeywords,
                             AFields.Meta, &AHeader, &AText, true, ASchema, AModified);
    // CloseUTF8 runs even when WriteTopic failed, so the stream is always closed before the result
    // is judged.
    if (!converter.CloseUTF8() || !written) {
        AError = QStringLiteral("The topic could not be converted to XML.");
        return false;
    }
    return true;
}

// Writes only the text document with empty fields, no header and a zero modification time, then
// turns the bytes into a trimmed string.
QString TopicXmlOfDocument(TQZTopicDocument& AText, TQZDataAbstractionLayer* AStore)
{
    const std::unique_ptr<TQZXML> converter = TQZXML::CreateCompact();
    FillNamedStyles(*converter, AStore);
    delphi::TMemoryStream stream;
    converter->OpenUTF8(stream);
    const bool written =
        converter->WriteTopic(QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                              QString(), nullptr, &AText, false, QString(), 0);
    if (!converter->CloseUTF8() || !written)
        return QString();
    // Only the first Size bytes of the stream's memory are written data, so the buffer is cut to
    // that length before decoding.
    return DecodedXml(stream.Memory().left(int(stream.Size())));
}

// Unlike ReadTopicXml, no header or fields are read and no error text is returned.
bool ReadTopicXmlInto(const QByteArray& AXML, TQZTopicDocument& AText, TQZDataAbstractionLayer* AStore)
{
    TQZXML converter;
    FillNamedStyles(converter, AStore);
    delphi::TMemoryStream stream(AXML);
    TQZXmlTopicRecord record;
    record.TEXT = &AText;
    if (!converter.ReadTopic(&stream, QString(), record) || converter.ParseError)
        return false;
    // Normalizing runs before the style lookup, so the styles are matched against the already
    // normalized items.
    NormalizeRVData(AText.RVData());
    // With a project, text, table and image styles are matched to the project's lists by name
    // under the document's style mode; without a store the document keeps the styles as read.
    if (AStore) {
        TQZProjectDescriptor& project = AStore->Project();
        delphi::TStringList styles;
        delphi::TStringList tables;
        delphi::TStringList images;
        project.Styles().FillStyleListW(styles, true);
        project.TableStyles().FillStyleListW(tables, true);
        project.ImageStyles().FillStyleListW(images, true);
        AText.UpdateStyles(&styles, AText.StyleMode);
        AText.UpdateTablesAndPictures(&tables, &images, AText.StyleMode);
    }
    return true;
}

// AWork is used as scratch space: its contents are replaced by the imported HTML and then saved.
QByteArray ImportHtmlAsRVF(const QString& AHTML, TQZTopicDocument& AWork, TQZDataAbstractionLayer* AStore)
{
    TQZRVImporter importer(AStore);
    // From memory: the page fetches nothing, pictures included.
    importer.HTML().LoadFromMemory(AHTML.toUtf8());
    // HTML that parses into no elements yields an empty result and leaves AWork as it was.
    if (importer.HTML().Elements().empty())
        return QByteArray();
    importer.HTMLtoRVF(AWork);
    return rv::SaveRVFToBytes(AWork.RVData(), rv::DefaultRVFOptions());
}
