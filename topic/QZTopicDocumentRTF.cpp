/*
 * Inserts RTF at the caret through a reader-properties object that is created on first use, with a
 * hyperlink handler that passes each target to DefaultReadHyperlink. InsertRTFEd reads the RTF
 * into standalone data that has its own emptied style set, then inserts it into the editor as RVF
 * bytes.
 */
#include "topic/QZTopicDocument.h"

#include "richtext/model/RVEditor.h"
#include "richtext/model/RVStyle.h"
#include "topic/QZRVRTFReader.h"
#include "topic/QZReadHyperlink.h"
#include "topic/QZStrictStyleComparison.h"

TQZRVRTFReaderPropertiesEx& TQZTopicDocument::RTFReadProperties()
{
    // Created once and kept for later reads, so its handler is set only once.
    if (!FRTFReadProperties) {
        FRTFReadProperties = std::make_unique<TQZRVRTFReaderPropertiesEx>();
        FRTFReadProperties->OnReadHyperlink = [](const QString& target, int&, QString& tag, QString&) {
            DefaultReadHyperlink(target, tag);
        };
    }
    return *FRTFReadProperties;
}

bool TQZTopicDocument::InsertRTFEd(const QByteArray& RTF)
{
    // Read apart with styles of its own, so that only the styles the text uses merge in.
    rv::TRVStyle styles;
    styles.TextStyles().Clear();
    styles.ParaStyles().Clear();
    rv::TCustomRVData read(nullptr, &styles);
    RTFReadProperties().ReadRTF(RTF, read);
    // When the RTF gives no items, nothing is inserted and false is returned.
    if (read.ItemCount() == 0)
        return false;
    rv::TRVFOptions options = rv::DefaultRVFOptions();
    // Document properties are left out of the bytes, so inserting does not carry them over.
    options.Exclude(rv::rvfoSaveDocProperties);
    const TQZStrictStyleComparison strict;
    return FEditor->InsertRVFFromBytesEd(rv::SaveRVFToBytes(read, options));
}
