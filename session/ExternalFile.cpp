/*
 * Finds the disk file behind a baggage or search-path node and opens it through the desktop shell.
 * Each failure is reported to the user through the message hook, and the function returns false.
 */
#include "session/ExternalFile.h"

#include "core/QZHooks.h"
#include "core/delphi/Format.h"
#include "core/uQZCommonFiles.h"
#include "platform/fs/FileSystem.h"
#include "platform/shell/Shell.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "session/TreeData.h"

QString ExternalFileName(const TTreeData& AData, int ASide, const TQZDataAbstractionLayer* AStore)
{
    if (!AStore)
        return QString();
    const QString& internal = AData.InternalFilename[size_t(ASide)];
    // Baggage names are expanded against the store's project name, and search-path files are taken
    // as they stand.
    if (AData.NodeType == ntBaggageFile)
        return ExpandRelativePath(AStore->ProjectName(), internal);
    return AData.NodeType == ntPathFile ? internal : QString();
}

bool OpenExternal(void* AOwner, const QString& AFileName)
{
    // An empty name is also reported as not found, with empty quotes.
    if (AFileName.isEmpty() || !platform::fs::exists(AFileName)) {
        DoShowMessage(AOwner, QZKindError,
                      delphi::Format(QStringLiteral("File \"%s\" not found!"), {AFileName}));
        return false;
    }
    if (platform::shell::openDocument(AFileName))
        return true;
    DoShowMessage(AOwner, QZKindError,
                  delphi::Format(QStringLiteral("File \"%s\" cannot be opened."), {AFileName}));
    return false;
}
