#pragma once

#include "editor/dialogs/UInsertHotspot.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class TQZHotspotShape;

// The hotspot editor shown over a picture (200 × 100 unless a test says), with its messages
// recorded.
class HotspotEditorFixture : public testing::Test
{
public:
    // A hotspot in picture pixels.
    static std::unique_ptr<TQZRVHotspot> Hotspot(QRect APixels, TQZHotspotType AType = htTopicLink,
                                                 const QStringList& AData = {});
    static QRect Pixels(const TQZRVHotspot& AHotspot);

protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the editor with copies of AHotspots at the zoom (1 to 3), chosen with its radio.
    TFrmInsertHotspot& Open(const TQZRVHotspotList& AHotspots, int AZoom = 1,
                            const TQZObjectDialogContext& AContext = {}, bool AReadOnly = false);
    QSize PictureSize{200, 100};
    TQZHotspotShape& Shape(int AIndex);
    // Clicks as a user would: on the shape's centre, or on the margin beside the picture.
    void ClickShape(int AIndex, Qt::KeyboardModifiers AModifiers = Qt::NoModifier);
    void ClickBeside();

    std::unique_ptr<TFrmInsertHotspot> Form;
    QStringList Messages;
};
