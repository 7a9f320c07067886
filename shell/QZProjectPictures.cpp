/*
 * Loads pictures named by topics from a project store. Baggage files are read as streams, other
 * files are located through the search path, and the repository project is the fallback.
 * LoadLinkPictures hands LoadPictureFromProject to LoadItemPictures as its per-file loader.
 */
#include "shell/QZProjectPictures.h"

#include "core/delphi/Stream.h"
#include "core/uQZCommonFiles.h"
#include "formats/QZPictureFiles.h"
#include "gfx/TPicture.h"
#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "shell/QZAppUtils.h"
#include "shell/QZProjectFileLookup.h"
#include "topic/QZLinkPictureLoader.h"

namespace {

bool LoadBaggagePicture(TQZDataAbstractionLayer& ADAL, TPicture& APicture, const QString& AFileName)
{
    std::unique_ptr<delphi::TStream> stream;
    if (ADAL.ReadBaggageFileStream(AFileName, stream) != qzrcOk || !stream)
        return false;
    // Rewound to the start so the decoder reads the whole file.
    stream->SetPosition(0);
    LoadPictureFromStreamByKind(APicture, *stream, AFileName);
    // The load counts only with a positive width and height; a decode that leaves the picture
    // empty gives false.
    return APicture.Width() >= 1 && APicture.Height() > 0;
}

bool LoadFromProject(TQZDataAbstractionLayer* ADAL, TPicture& APicture, QString& AFileName,
                     const delphi::TStrings* AList)
{
    // A baggage file is tried alone and never falls through to the search path.
    if (ADAL && ADAL->Project().IsBaggageFile(AFileName))
        return LoadBaggagePicture(*ADAL, APicture, AFileName);
    const QString path =
        ADAL ? FindFileInSearchPath(*ADAL, ExtractFilePart(AFileName), QString(), AList) : AFileName;
    if (path.isEmpty() || !FileExistsSafe(path, false) || !LoadPictureFromFile(APicture, path))
        return false;
    // AFileName changes only on success, so the repository attempt still sees the original name.
    AFileName = path;
    return true;
}

} // namespace

bool LoadPictureFromProject(TQZDataAbstractionLayer* ADAL, TPicture& APicture, QString& AFileName,
                            const delphi::TStrings* AList)
{
    // A picture that cannot be read shows as missing; the caller marks it.
    try {
        if (LoadFromProject(ADAL, APicture, AFileName, AList))
            return true;
        TQZDataAbstractionLayer* repository = ADAL ? RepositoryDAL(*ADAL) : nullptr;
        // The repository uses its own search path; AList applies only to the project.
        return repository && LoadFromProject(repository, APicture, AFileName, nullptr);
    } catch (const std::exception&) {
        return false;
    }
}

void LoadLinkPictures(TQZDataAbstractionLayer* ADAL, rv::TCustomRVItemInfo* AItem, bool& ALoaded,
                      const delphi::TStrings* AList)
{
    LoadItemPictures(
        AItem,
        [ADAL, AList](const QString& AFileName, TPicture& APicture) {
            // A local copy, so the resolved path is not handed back to LoadItemPictures.
            QString fileName = AFileName;
            return LoadPictureFromProject(ADAL, APicture, fileName, AList);
        },
        ALoaded);
}
