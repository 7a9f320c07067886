/*
 * Defines the clipboard formats, builds clipboard data for part of a document, and reads a
 * document stream back from the clipboard. CreateClipboardData writes one range as our stream,
 * plain text, RTF and HTML together. ClipboardDocumentStream prefers our own type and falls back
 * to the name set with RegisterTableClipboardFormat.
 */
#include "richtext/view/RVClipboard.h"

#include "richtext/model/RVData.h"
#include "richtext/model/RVExport.h"

#include <QMimeData>

namespace rv {

const QString RVClipboardMimeType = QStringLiteral("application/x-lingrove-rvf");
const QString RTFMimeType = QStringLiteral("text/rtf");

namespace {

QString& registeredTableFormat()
{
    // A function-local static, so the name exists at first use rather than depending on the order
    // of static initialization.
    static QString name;
    return name;
}

} // namespace

void RegisterTableClipboardFormat(const QString& name)
{
    registeredTableFormat() = name;
}

const QString& TableClipboardFormat()
{
    return registeredTableFormat();
}

QByteArray ClipboardDocumentStream(const QMimeData& mime)
{
    if (mime.hasFormat(RVClipboardMimeType))
        return mime.data(RVClipboardMimeType);
    const QString& table = TableClipboardFormat();
    // When no table format is registered and our type is absent, the result is empty, which tells
    // callers there is no stream.
    return table.isEmpty() ? QByteArray() : mime.data(table);
}

std::unique_ptr<QMimeData> CreateClipboardData(const TCustomRVData& data, const TRVFRange& range)
{
    auto mime = std::make_unique<QMimeData>();
    TRVFOptions options = DefaultRVFOptions();
    // Document properties are left out of copied streams.
    options.Exclude(rvfoSaveDocProperties);
    mime->setData(RVClipboardMimeType, SaveRVFToBytes(data, options, range));
    mime->setText(SaveTextToString(data, 80, range));
    mime->setData(RTFMimeType, SaveRTFToBytes(data, range));
    mime->setHtml(QString::fromUtf8(SaveHTMLToBytes(data, QString(), range)));
    return mime;
}

} // namespace rv
