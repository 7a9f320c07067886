/*
 * Wraps the topic XML converter for the editors. Each function builds a TQZXML converter, fills
 * its named styles from the project when a store is given, and reads or writes a topic through a
 * stream. Reads keep the first error the converter raises. Writes open a UTF-8 output before
 * WriteTopic and close it afterwards to learn whether the output succeeded. Each function declares
 * its style copies before the converter, so the copies are destroyed after it. HTML import goes
 * through the importer into a work document and comes out as a document stream.
 */
#include "editor/core/QZTopicXmlCodec.h"

#include "core/delphi/MemoryStream.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "project/styles/QZStyleClassCollection.h"
#include "project/styles/QZStyleTemplateList.h"
#include "richtext/model/RVFDocument.h"
#include "topic/QZHTMLBlockModel.h"
#include "topic/QZRVImporter.h"
#include "topic/QZRVNormalize.h"
#include "topic/QZTopicDocument.h"
#include "topic/QZXML.h"

namespace {

// The topic version of tidy projects and of the compact form.
constexpr double kTidyTopicVersion = 2.2;

// The converter's named styles: copies of the project's templates, which ACopies owns and
// which must outlive the converter's use of them.
void FillNamedStyles(TQZXML& AConverter, TQZStyleTemplateList& ACopies, TQZDataAbstractionLayer* AStore)
{
    // Without a store the converter gets no named styles at all.
    if (!AStore)
        return;
    AStore->Project().Styles().FillStyleListW(ACopies, true);
    AConverter.NamedStyles.AddStrings(ACopies);
}

// The text of the written bytes, from behind a byte-order mark.
QString DecodedXml(const QByteArray& ABytes)
{
    // The first three bytes are dropped only when the output starts with the UTF-8 byte-order
    // mark.
    const bool bom = ABytes.size() >= 5 && ABytes.startsWith("\xEF\xBB\xBF");
    return QString::fromUtf8(ABytes.mid(bom ? 3 : 0)).trimmed();
}

} // namespace

bool ReadTopicXml(delphi::TStream& AStream, TQZXmlTopicRecord& ARecord, TQZDataAbstractionLayer* AStore,
                  QString& AError)
{
    TQZStyleTemplateList styles;
    TQZXML converter;
    FillNamedStyles(converter, styles, AStore);
    QString message;
    // Only the first message the converter raises is kept, and later ones do not overwrite it.
    converter.OnRaiseReadError = [&message](QObject*, const QString& AMessage) {
        if (message.isEmpty())
            message = AMessage;
    };
    // A read fails when ReadTopic returns false, and also when it returns true but ParseError is
    // set.
    if (converter.ReadTopic(&AStream, QString(), ARecord) && !converter.ParseError)
        return true;
    // The generic text covers failures that raised no message.
    AError = message.isEmpty() ? QStringLiteral("The topic could not be read.") : message;
    return false;
}

void ApplyProjectLooks(TQZTopicDocument& ADocument, const delphi::TStrings& AStyles,
                       const delphi::TStrings& ATableStyles, const delphi::TStrings& AImageStyles)
{
    // Normalization runs first, so the link check and both style updates see the normalized data.
    NormalizeRVData(ADocument.RVData());
    ADocument.VerifyLinks();
    ADocument.UpdateStyles(&AStyles, ADocument.StyleMode);
    ADocument.UpdateTablesAndPictures(&ATableStyles, &AImageStyles, ADocument.StyleMode);
}

bool WriteTopicXml(delphi::TStream& AStream, const TQZXmlTopicRecord& ARecord, const QString& ASchema,
                   TQZDataAbstractionLayer* AStore, QString& AError)
{
    TQZStyleTemplateList styles;
    TQZXML converter;
    // Tidy projects write topic version 2.2, and other projects keep the converter's own version.
    if (AStore && AStore->TidyXML())
        converter.TopicVersion = kTidyTopicVersion;
    FillNamedStyles(converter, styles, AStore);
    converter.OpenUTF8(AStream);
    const bool written =
        converter.WriteTopic(ARecord.Title, ARecord.TopicClass, ARecord.Template, ARecord.Status,
                             ARecord.TopicVariables, ARecord.HelpKeywords, ARecord.HelpAKeywords,
                             ARecord.Meta, ARecord.HEADER, ARecord.TEXT, true, ASchema, ARecord.Modified);
    // CloseUTF8 is called even when WriteTopic failed, and a failure in either one fails the whole
    // write.
    if (!converter.CloseUTF8() || !written) {
        AError = QStringLiteral("The topic could not be converted to XML.");
        return false;
    }
    return true;
}

QString TopicXmlOfDocument(TQZTopicDocument& AText, TQZDataAbstractionLayer* AStore)
{
    TQZStyleTemplateList styles;
    // The compact converter lives in a unique_ptr and is freed on every return path.
    const std::unique_ptr<TQZXML> converter = TQZXML::CreateCompact();
    FillNamedStyles(*converter, styles, AStore);
    delphi::TMemoryStream stream;
    converter->OpenUTF8(stream);
    // Only the text document is written: the record fields are empty, there is no header, no
    // schema and a modified value of 0, and the header flag is false.
    const bool written =
        converter->WriteTopic(QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                              QString(), nullptr, &AText, false, QString(), 0);
    if (!converter->CloseUTF8() || !written)
        return QString();
    // Only the first Size bytes of the stream's memory are decoded.
    return DecodedXml(stream.Memory().left(int(stream.Size())));
}

bool ReadTopicXmlInto(const QByteArray& AXML, TQZTopicDocument& AText, TQZDataAbstractionLayer* AStore)
{
    TQZStyleTemplateList styles;
    TQZXML converter;
    FillNamedStyles(converter, styles, AStore);
    delphi::TMemoryStream stream(AXML);
    TQZXmlTopicRecord record;
    // The record has no header document, so the read fills only the text.
    record.TEXT = &AText;
    if (!converter.ReadTopic(&stream, QString(), record) || converter.ParseError)
        return false;
    NormalizeRVData(AText.RVData());
    // Without a store the text is normalized, but no project styles are applied.
    if (AStore) {
        TQZProjectDescriptor& project = AStore->Project();
        TQZStyleTemplateList tables;
        TQZStyleTemplateList images;
        project.TableStyles().FillStyleListW(tables, true);
        project.ImageStyles().FillStyleListW(images, true);
        // The text styles are the copies FillNamedStyles made for the converter, while the table
        // and image styles are fetched here.
        AText.UpdateStyles(&styles, AText.StyleMode);
        AText.UpdateTablesAndPictures(&tables, &images, AText.StyleMode);
    }
    return true;
}

QByteArray ImportHtmlAsRVF(const QString& AHTML, TQZTopicDocument& AWork, TQZDataAbstractionLayer* AStore)
{
    TQZRVImporter importer(AStore);
    // From memory: the page fetches nothing, pictures included.
    importer.HTML().LoadFromMemory(AHTML.toUtf8());
    // A page that yields no elements returns an empty array without calling HTMLtoRVF, so the work
    // document is not converted into.
    if (importer.HTML().Elements().empty())
        return QByteArray();
    importer.HTMLtoRVF(AWork);
    return rv::SaveRVFToBytes(AWork.RVData(), rv::DefaultRVFOptions());
}
