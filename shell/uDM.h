#pragma once

#include "gfx/ScreenDPI.h"
#include "gfx/TCustomImageList.h"
#include "project/store/QZProjectTemplates.h"
#include "shell/TFileContainer.h"

#include <QString>
#include <memory>

namespace delphi {
class TMemoryStream;
}

// The data module: the program's version, the shared image lists and the files built into
// the program. While it lives it serves the project store's templates.
class TDM
{
public:
    TDM();
    // Clears the template hooks.
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    // "9.1.3.712" gives 9.1.3, 91 and 712: the first six characters without a trailing ".",
    // ten times the first digit plus the third, and characters 7 to 10 without a leading ".".
    static void SplitFileVersion(const QString& AFileVersion, QString& AVersion, int& AVersionInt,
                                 QString& ABuild);

    // The template of that name with every pattern replaced in one pass; null when the
    // container does not hold it.
    std::unique_ptr<delphi::TMemoryStream>
    GetTemplateStream(const QString& AName, const TQZTemplateReplacements& AReplacements) const;
    delphi::TDateTime GetTemplateDate(const QString& AName) const;

    QString Version;
    QString Build;
    int VersionInt = 0;

    // Panel buttons (index 2 closes a panel), compare-tree states, and the sessions list
    // followed by the session toolbar.
    TCustomImageList buttonImages;
    TCustomImageList treeImages;
    TCustomImageList cxSmallImages16;
    TCustomImageList cxSmallImages32;

    // The project schema and style sheet; the program logo "lingrove.png"; small pictures
    // such as the toggle icons.
    TFileContainer Templates;
    TFileContainer HTMLImages;
    TFileContainer Images;

private:
    // The image lists follow a change of the screen resolution.
    TScreenDPIChangeLink FScreenDPILink;
};

// The data module while it exists, else null.
extern TDM* DM;
