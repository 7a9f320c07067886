#include "shell/uDM.h"

#include "core/QZStrUtils.h"
#include "core/QZVersionInfo.h"
#include "core/delphi/MemoryStream.h"
#include "gfx/QZImageListUtils.h"
#include "shell/QZShellGlyphs.h"

TDM* DM = nullptr;

namespace {

// When the built-in files last changed; a project's older copy of the schema is replaced.
const delphi::TDateTime kBuiltInFilesDate = delphi::EncodeDate(2026, 12, 1);

int digitValue(const QString& AText, int AIndex)
{
    if (AIndex >= AText.size() || AText[AIndex] < u'0' || AText[AIndex] > u'9')
        return 0;
    return AText[AIndex].unicode() - u'0';
}

} // namespace

TDM::TDM()
    : buttonImages(32, 32, 240), treeImages(32, 32, 192), cxSmallImages16(16, 16, 96),
      cxSmallImages32(32, 32, 192),
      Templates(QString::fromLatin1(kQZProjectTemplatesFolder), kBuiltInFilesDate),
      HTMLImages(QStringLiteral(":/htmlimages"), kBuiltInFilesDate),
      Images(QStringLiteral(":/images"), kBuiltInFilesDate), FScreenDPILink([this](int APixelsPerInch) {
          for (TCustomImageList* list : {&buttonImages, &treeImages, &cxSmallImages16, &cxSmallImages32})
              RescaleImageListToDPI(*list, APixelsPerInch);
      })
{
    AddButtonGlyphs(buttonImages);
    AddTreeGlyphs(treeImages);
    for (TCustomImageList* small : {&cxSmallImages16, &cxSmallImages32}) {
        AddSessionGlyphs(*small);
        AddToolbarGlyphs(*small);
    }
    TemplateStreamHook = [this](const QString& AName, const TQZTemplateReplacements& AReplacements) {
        return GetTemplateStream(AName, AReplacements);
    };
    TemplateDateHook = [this](const QString& AName) {
        return GetTemplateDate(AName);
    };
    SplitFileVersion(TVersionInfo::Create().FileVersion(), Version, VersionInt, Build);
    DM = this;
}

TDM::~TDM()
{
    TemplateStreamHook = nullptr;
    TemplateDateHook = nullptr;
    if (DM == this)
        DM = nullptr;
}

void TDM::SplitFileVersion(const QString& AFileVersion, QString& AVersion, int& AVersionInt, QString& ABuild)
{
    AVersion = AFileVersion.left(6);
    if (AVersion.endsWith(u'.'))
        AVersion.chop(1);
    AVersionInt = 10 * digitValue(AFileVersion, 0) + digitValue(AFileVersion, 2);
    ABuild = AFileVersion.mid(6, 4);
    if (ABuild.startsWith(u'.'))
        ABuild.remove(0, 1);
}

std::unique_ptr<delphi::TMemoryStream>
TDM::GetTemplateStream(const QString& AName, const TQZTemplateReplacements& AReplacements) const
{
    if (!Templates.ContainsFile(AName))
        return nullptr;
    QByteArray data = Templates.FileData(AName);
    if (!AReplacements.isEmpty()) {
        QList<QByteArray> patterns;
        QList<QByteArray> replacements;
        for (const auto& [pattern, replacement] : AReplacements) {
            patterns << pattern;
            replacements << replacement;
        }
        data = MultiReplaceA(data, patterns, replacements, true);
    }
    return std::make_unique<delphi::TMemoryStream>(data);
}

delphi::TDateTime TDM::GetTemplateDate(const QString& AName) const
{
    return Templates.FileDate(AName);
}
