/*
 * Implements the shared hotspot editor fixture. SetUp routes shown messages into Messages and
 * empties the clipboard, Open builds and shows a fresh form over a filled picture at a chosen
 * zoom, and the click helpers drive that form with real mouse events. Hotspot and Pixels convert
 * between picture pixels and the model's units, so tests can work in pixels.
 */
#include "tests/editor/dialogs/HotspotEditorFixture.h"

#include "controls/TControlSizer.h"
#include "core/QZHooks.h"
#include "editor/dialogs/UInsertHotspotView.h"
#include "richtext/model/RVUnits.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

void HotspotEditorFixture::SetUp()
{
    // The hook captures this, so TearDown clears it before the fixture is destroyed.
    QZShowMessageHook = [this](void*, int, const QString& AText) {
        Messages << AText;
    };
    // An empty clipboard keeps data left by one test out of the next.
    QGuiApplication::clipboard()->clear();
}

void HotspotEditorFixture::TearDown()
{
    // The form goes first, while the hooks still point at this fixture.
    Form.reset();
    QZShowMessageHook = nullptr;
    QZAskQuestionHook = nullptr;
}

std::unique_ptr<TQZRVHotspot> HotspotEditorFixture::Hotspot(QRect APixels, TQZHotspotType AType,
                                                            const QStringList& AData)
{
    auto hotspot = std::make_unique<TQZRVHotspot>();
    hotspot->HotspotType = AType;
    hotspot->Left = rv::PixelsToUnits(APixels.x());
    hotspot->Top = rv::PixelsToUnits(APixels.y());
    hotspot->Width = rv::PixelsToUnits(APixels.width());
    hotspot->Height = rv::PixelsToUnits(APixels.height());
    for (const QString& line : AData)
        hotspot->Data.Add(line);
    return hotspot;
}

QRect HotspotEditorFixture::Pixels(const TQZRVHotspot& AHotspot)
{
    return QRect(rv::UnitsToPixels(AHotspot.Left), rv::UnitsToPixels(AHotspot.Top),
                 rv::UnitsToPixels(AHotspot.Width), rv::UnitsToPixels(AHotspot.Height));
}

TFrmInsertHotspot& HotspotEditorFixture::Open(const TQZRVHotspotList& AHotspots, int AZoom,
                                              const TQZObjectDialogContext& AContext, bool AReadOnly)
{
    // Replaces any form from an earlier Open in the same test, destroying it.
    Form = std::make_unique<TFrmInsertHotspot>(AContext);
    QImage picture(PictureSize, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    Form->SetPicture(picture);
    Form->Init(AHotspots, AReadOnly);
    Form->resize(900, 600);
    Form->show();
    Form->activateWindow();
    // The test waits until the window is active before any click or key press reaches it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    // Zoom 3 and 2 pick their own radios; any other value picks the 100% radio, so the zoom check
    // below fails for values other than 1 to 3.
    QRadioButton* radio = AZoom == 3 ? Form->rbZoom300 : AZoom == 2 ? Form->rbZoom200 : Form->rbZoom100;
    if (!radio->isChecked())
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, radio->height() / 2));
    EXPECT_EQ(Form->Zoom(), AZoom);
    return *Form;
}

TQZHotspotShape& HotspotEditorFixture::Shape(int AIndex)
{
    // at() throws for an index outside the hotspot list.
    return *Form->ShapeOf(Form->Hotspots().at(size_t(AIndex)).get());
}

void HotspotEditorFixture::ClickShape(int AIndex, Qt::KeyboardModifiers AModifiers)
{
    TQZHotspotShape& shape = Shape(AIndex);
    QTest::mouseClick(&shape, Qt::LeftButton, AModifiers, shape.rect().center());
}

void HotspotEditorFixture::ClickBeside()
{
    QTest::mouseClick(Form->PaintBox, Qt::LeftButton, {}, QPoint(3, 3));
}
