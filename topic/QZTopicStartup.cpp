#include "topic/QZTopicStartup.h"

#include "core/delphi/Stream.h"
#include "formats/QZVistrelHook.h"
#include "gfx/RCData.h"
#include "gfx/ScreenCursors.h"
#include "richtext/model/RVItemFactory.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVSymbolFonts.h"
#include "richtext/model/RVUnits.h"
#include "topic/QZLink.h"
#include "topic/QZRVGlyphs.h"
#include "topic/QZRVMathItem.h"
#include "topic/QZSystemUIFont.h"
#include "topic/QZVistrel.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>

namespace {

// The brush's tip, where the format is applied.
constexpr QPoint FormatPainterHotSpot(2, 2);

void LoadSymbolFonts()
{
    // Fonts are known only once a GUI application runs.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QStringList fonts = QFontDatabase::families(QFontDatabase::Symbol);
    fonts.sort(Qt::CaseInsensitive);
    rv::SetSymbolFontList(fonts);
}

} // namespace

void InitializeTopicUnit()
{
    rv::SetGlobalUnits(rv::rvuTwips);
    rv::SetCompareStyleNames(true);
    rv::SetMarkAddedStylesNonStandard(true);
    // Blanks are not marked, non-breaking spaces are.
    rv::SetVisibleSpecialCharacters({rv::rvscNBSP, rv::rvscParagraph, rv::rvscTab, rv::rvscSoftHyphen});
    rv::RegisterItemClass(rvsQZLink, [](rv::TCustomRVData* data) { return std::make_unique<TQZLink>(data); });
    RegisterMathItemClass();
    LoadSymbolFonts();
    CreateSystemUIFont();
    LoadQZRVGlyphs();
    // Picture files of packages load through the package reader, which lives here.
    QZReadVistrelPackageHook = [](delphi::TStream& AStream, TPicture& APicture) {
        return ReadVistrelPackageStream(AStream, &APicture, nullptr, false);
    };
    RegisterScreenCursor(crQZFormatPainter,
                         QImage::fromData(RCDataResource(QStringLiteral("CURQZFORMATPAINTER"))),
                         FormatPainterHotSpot);
}
