/*
 * Builds the JSON payloads given to editor plug-ins about the current selection. For a topic
 * document it writes the selection's kind and bounds, then each requested form: plain text, HTML
 * without pictures, topic XML, or the document stream in Base64. HTML and XML are produced by
 * first loading the selection into a hidden work document. ParsePluginFormats turns a plug-in's
 * format text into that set of forms, and TopicXmlAsRVF goes the other way, from topic XML to a
 * stream.
 */
#include "editor/core/QZPluginPayload.h"

#include "core/QZCoders.h"
#include "core/json/JSONObject.h"
#include "editor/core/QZDataInfoNode.h"
#include "editor/core/QZTopicXmlCodec.h"
#include "richtext/model/RVEditor.h"
#include "richtext/model/RVExport.h"
#include "richtext/model/RVFDocument.h"
#include "topic/QZTopicDocument.h"

#include <QRegularExpression>

namespace {

// Indexed by the selection's extended kind, so its order must follow that enumeration's.
const char* const kSelectionKindNames[] = {"skeNormal", "skeTableCells", "skeAllTableCells", "skeWholeTable"};

QByteArray SelectionRVF(TQZTopicDocument& ADocument)
{
    return ADocument.RVEditor().SaveSelectionRVF(rv::DefaultRVFOptions());
}

// Loads the selection into the work document; false for an empty selection, which leaves
// the work document alone.
bool LoadSelectionIntoWork(TQZTopicDocument& ADocument, TQZTopicDocument& AWork)
{
    const QByteArray selection = SelectionRVF(ADocument);
    if (selection.isEmpty())
        return false;
    rv::LoadRVFFromBytes(AWork.RVData(), selection);
    return true;
}

} // namespace

TQZPluginSelectionFormats ParsePluginFormats(const QString& AFormat)
{
    TQZPluginSelectionFormats formats;
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    // Lower-casing first makes "TXT;Html" give text and HTML; empty or unknown pieces are skipped.
    for (const QString& piece : AFormat.toLower().split(separators)) {
        if (piece == u"txt" || piece == u"text")
            formats.Include(psfText);
        else if (piece == u"htm" || piece == u"html")
            formats.Include(psfHTML);
        else if (piece == u"xml")
            formats.Include(psfXML);
        else if (piece == u"rvf")
            formats.Include(psfRVF);
    }
    return formats.IsEmpty() ? TQZPluginSelectionFormats{psfText} : formats;
}

void PutTopicSelection(TJSONObject& APayload, TQZTopicDocument& ADocument, TQZPluginSelectionFormats AFormats,
                       TQZTopicDocument& AWork, TQZDataAbstractionLayer* AStore)
{
    const TQZRVSelectionBounds bounds = ADocument.GetQZSelection();
    const TQZRVSelectionExKind selectionKind = ADocument.GetSelectionKind();
    // Row and column bounds are only written for table-cell selections; others get 0.
    const bool cells = bounds.SelKind == skTable;
    APayload.PutS(QStringLiteral("selection.skind"), QString::fromLatin1(kSelectionKindNames[selectionKind]));
    APayload.PutI(QStringLiteral("selection.start"), bounds.SelStart);
    APayload.PutI(QStringLiteral("selection.len"), bounds.SelLen);
    APayload.PutI(QStringLiteral("selection.start_row"), cells ? bounds.StartRow : 0);
    APayload.PutI(QStringLiteral("selection.start_col"), cells ? bounds.StartCol : 0);
    APayload.PutI(QStringLiteral("selection.offs_row"), cells ? bounds.OffsRow : 0);
    APayload.PutI(QStringLiteral("selection.offs_col"), cells ? bounds.OffsCol : 0);
    // The text is the one of the cell being edited, when one is.
    if (AFormats.Contains(psfText))
        APayload.PutS(QStringLiteral("text"), ADocument.RVEditor().GetTopLevelEditor().GetSelectedText());
    if (AFormats.Contains(psfHTML))
        APayload.PutS(QStringLiteral("html"),
                      TopicSelectionHTML(ADocument, AWork).remove(QStringLiteral("\r\n")));
    if (AFormats.Contains(psfXML))
        APayload.PutS(QStringLiteral("xml"), TopicSelectionXML(ADocument, AWork, AStore));
    if (AFormats.Contains(psfRVF))
        APayload.PutS(QStringLiteral("rv"), TopicSelectionRV(ADocument));
    APayload.PutB(QStringLiteral("readonly"), ADocument.RVEditor().ReadOnly());
}

QString TopicSelectionHTML(TQZTopicDocument& ADocument, TQZTopicDocument& AWork)
{
    if (!LoadSelectionIntoWork(ADocument, AWork))
        return QString();
    rv::TRVHTMLSaveOptions options;
    // Pictures stay out of the markup a plug-in gets.
    options.SavePicture = [](const QByteArray&, const QString&) {
        return QString();
    };
    return QString::fromUtf8(rv::SaveHTMLToBytes(AWork.RVData(), QString(), {}, options));
}

QString TopicSelectionXML(TQZTopicDocument& ADocument, TQZTopicDocument& AWork,
                          TQZDataAbstractionLayer* AStore)
{
    if (!LoadSelectionIntoWork(ADocument, AWork))
        return QString();
    return TopicXmlOfDocument(AWork, AStore).replace(QStringLiteral("<br/>"), QStringLiteral("<br/>\r\n"));
}

QString TopicSelectionRV(TQZTopicDocument& ADocument)
{
    // Encodes the same stream the conversions load, without going through the work document.
    return EncodeBase64(SelectionRVF(ADocument));
}

QByteArray TopicXmlAsRVF(const QString& AXML, TQZTopicDocument& AWork, TQZDataAbstractionLayer* AStore)
{
    // AWork is cleared first so the stream holds only what the XML read in.
    AWork.RVData().Clear();
    if (!ReadTopicXmlInto(AXML.toUtf8(), AWork, AStore))
        return QByteArray();
    return rv::SaveRVFToBytes(AWork.RVData(), rv::DefaultRVFOptions());
}

void PutDataInfoSelection(TJSONObject& APayload, const IQZDataInfoNode& ANode)
{
    // A data-info node has no bounds, so selection is an empty object.
    APayload.PutO(QStringLiteral("selection"), NewJSONObject());
    const bool toc = ANode.IsTOCKind();
    if (toc)
        APayload.PutS(QStringLiteral("text"), ANode.TreeText());
    // Any node that is not a table-of-contents node is read-only and sends no text.
    APayload.PutB(QStringLiteral("readonly"), !toc || !ANode.GetListColumnCanEdit(0));
}
