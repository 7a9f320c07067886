/*
 * Copies one topic file between two stores. The target's file is fetched first, and if it exists
 * the call ends with success. Otherwise the source's content is read, the name joins the target's
 * project files, and the content is written through StartModify and WriteDataStream.
 */
#include "project/store/QZCopyTopicFile.h"

#include "core/QZFileInterfaces.h"
#include "core/delphi/DateTime.h"
#include "core/delphi/Stream.h"
#include "platform/fs/FileSystem.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"

TQZResultCode CopyTopicFileToProject(TQZDataAbstractionLayer& ASourceDAL, TQZDataAbstractionLayer& ATargetDAL,
                                     const QString& AFileName)
{
    // The name comes from a project: it must name a file inside both projects.
    if (!platform::fs::isConfinableName(AFileName))
        return qzrcError;
    IQZFile* target = nullptr;
    if (ATargetDAL.FileGet(AFileName, target) != qzrcOk)
        return qzrcError;
    if (target->GetFileExists())
        return qzrcOk;
    IQZFile* source = nullptr;
    std::unique_ptr<delphi::TStream> content;
    if (ASourceDAL.FileGet(AFileName, source) != qzrcOk || !source->GetFileExists() ||
        source->GetDataStream(content, qzrmVirtualized) != qzrcOk || !content)
        return qzrcError;
    ATargetDAL.Project().AddMatchedFile(AFileName, qzpftTopic, QStringLiteral("ALL"));
    if (target->StartModify() != qzrcOk)
        return qzrcError;
    // The stream is rewound so the whole content is written, whatever position reading left it at;
    // the write is stamped with the current time.
    content->SetPosition(0);
    return target->WriteDataStream(*content, delphi::Now());
}
