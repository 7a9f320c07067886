/*
 * Reads topic files through a project host by topic ID, and adds new files to a project. The two
 * title readers differ only in how they find the file: GetTopicFileTitle asks the host for the
 * topic's file, while ReadTopicFileTitle maps the ID to a file name and looks that up. Both read
 * the virtualized data stream and take the first "title" element's text from it.
 */
#include "project/model/QZTopicFileHelpers.h"

#include "core/QZFileInterfaces.h"
#include "core/QZHooks.h"
#include "core/delphi/Format.h"
#include "core/delphi/Stream.h"
#include "project/model/IQZProjectHost.h"
#include "project/xml/QZCustomXMLTagExtractor.h"
#include "project/xml/QZXmlVocabulary.h"

namespace {

QString titleOf(delphi::TStream& AStream)
{
    return ExtractTagValue(AStream, MakeXmlScanExtract(xe::Title, 0));
}

} // namespace

TQZResultCode ReadTopicFileStream(IQZProjectHost* AStore, const QString& ATopicID,
                                  std::unique_ptr<delphi::TStream>& AStream)
{
    // A null store or an unknown file gives qzrcError; otherwise the result of GetDataStream.
    IQZFile* file = AStore ? AStore->FileGet(AStore->TopicIDToFileName(ATopicID)) : nullptr;
    if (!file)
        return qzrcError;
    return file->GetDataStream(AStream, qzrmVirtualized);
}

QString GetTopicFileTitle(IQZProjectHost* AStore, const QString& ATopicID)
{
    IQZFile* file = AStore ? AStore->GetTopicFile(ATopicID) : nullptr;
    std::unique_ptr<delphi::TStream> stream;
    // Any failing step, including a successful read that yields no stream, gives an empty title.
    if (!file || file->GetDataStream(stream, qzrmVirtualized) != qzrcOk || !stream)
        return QString();
    return titleOf(*stream);
}

QString ReadTopicFileTitle(IQZProjectHost* AStore, const QString& ATopicID)
{
    std::unique_ptr<delphi::TStream> stream;
    if (ReadTopicFileStream(AStore, ATopicID, stream) != qzrcOk || !stream)
        return QString();
    return titleOf(*stream);
}

IQZFile* WriteNewProjectFile(IQZProjectHost& ADest, const QString& AFileName, TQZProjectFileType AFileType,
                             delphi::TStream& AStream)
{
    // The file is added first and then looked up; if the lookup fails, the result is null with no
    // warning.
    ADest.AddMatchedFile(AFileName, AFileType, QStringLiteral("ALL"));
    IQZFile* file = ADest.FileGet(AFileName);
    if (!file)
        return nullptr;
    if (file->StartModify() != qzrcOk) {
        DoShowMessage(nullptr, QZKindWarning,
                      delphi::Format(QStringLiteral("File \"%s\" could not be changed. Reason: %s"),
                                     {AFileName, file->GetWriteDenyReason()}));
        return nullptr;
    }
    // Rewound so the whole stream is written whatever the caller's position; it is stamped with
    // the current time.
    AStream.SetPosition(0);
    file->WriteDataStream(AStream, delphi::Now());
    return file;
}
