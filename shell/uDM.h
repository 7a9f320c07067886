#pragma once

#include "formats/TFileContainer.h"
#include "gfx/ScreenDPI.h"
#include "gfx/TCustomImageList.h"

#include <QString>
#include <memory>

// The data module: the program's version, the shared image lists and the files built into
// the program. While it lives it serves the project store's templates from its Templates.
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

    QString Version;
    QString Build;
    int VersionInt = 0;

    // Panel buttons (index 2 closes a panel), compare-tree states, and the sessions list
    // followed by the session toolbar.
    TCustomImageList buttonImages;
    TCustomImageList treeImages;
    TCustomImageList cxSmallImages16;
    TCustomImageList cxSmallImages32;

    // The built-in containers "templates" (the project schema and style sheet), "htmlimages"
    // (the program logo "lingrove.png") and "images" (small pictures such as the toggle icons).
    TFileContainer Templates;
    TFileContainer HTMLImages;
    TFileContainer Images;

private:
    // The image lists follow a change of the screen resolution.
    TScreenDPIChangeLink FScreenDPILink;
};

// The data module while it exists, else null.
extern TDM* DM;
