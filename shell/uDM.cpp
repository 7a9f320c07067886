/*
 * Builds the program's data module: fills the shared image lists with glyphs, loads the three
 * built-in containers, serves templates from Templates through the store hooks, and splits the
 * program's file version into its parts. The global DM points at the instance once construction
 * finishes and is cleared again by its own destructor.
 */
#include "shell/uDM.h"

#include "core/QZVersionInfo.h"
#include "gfx/QZImageListUtils.h"
#include "shell/QZShellGlyphs.h"
#include "shell/builtin/BuiltInFiles.h"

TDM* DM = nullptr;

namespace {

// The digit at that index as a number, or 0 when the index is past the end or the character is not
// 0 to 9.
int digitValue(const QString& AText, int AIndex)
{
    if (AIndex >= AText.size() || AText[AIndex] < u'0' || AText[AIndex] > u'9')
        return 0;
    return AText[AIndex].unicode() - u'0';
}

} // namespace

TDM::TDM()
    : buttonImages(32, 32, 240), treeImages(32, 32, 192), cxSmallImages16(16, 16, 96),
      cxSmallImages32(32, 32, 192), FScreenDPILink([this](int APixelsPerInch) {
          for (TCustomImageList* list : {&buttonImages, &treeImages, &cxSmallImages16, &cxSmallImages32})
              RescaleImageListToDPI(*list, APixelsPerInch);
      })
{
    AddButtonGlyphs(buttonImages);
    AddTreeGlyphs(treeImages);
    // Both small lists get the same glyphs in the same order, session glyphs first, so an index
    // names the same picture at 16 and at 32 pixels.
    for (TCustomImageList* small : {&cxSmallImages16, &cxSmallImages32}) {
        AddSessionGlyphs(*small);
        AddToolbarGlyphs(*small);
    }
    // The results are not checked; these names match entries of the table in BuiltInFiles.
    LoadBuiltInContainer(Templates, QStringLiteral("templates"));
    LoadBuiltInContainer(HTMLImages, QStringLiteral("htmlimages"));
    LoadBuiltInContainer(Images, QStringLiteral("images"));
    InstallContainerTemplates(Templates);
    SplitFileVersion(TVersionInfo::Create().FileVersion(), Version, VersionInt, Build);
    // Set last, so DM never points at a module still being built.
    DM = this;
}

TDM::~TDM()
{
    TemplateStreamHook = nullptr;
    TemplateDateHook = nullptr;
    // Cleared only when DM still points here, so destroying another instance leaves it alone.
    if (DM == this)
        DM = nullptr;
}

void TDM::SplitFileVersion(const QString& AFileVersion, QString& AVersion, int& AVersionInt, QString& ABuild)
{
    AVersion = AFileVersion.left(6);
    if (AVersion.endsWith(u'.'))
        AVersion.chop(1);
    // A version shorter than three characters gives 0 for the missing digits: "9" gives 90.
    AVersionInt = 10 * digitValue(AFileVersion, 0) + digitValue(AFileVersion, 2);
    ABuild = AFileVersion.mid(6, 4);
    if (ABuild.startsWith(u'.'))
        ABuild.remove(0, 1);
}
