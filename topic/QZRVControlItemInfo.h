#pragma once

#include "richtext/model/RVRectItem.h"

#include <QByteArray>
#include <QSize>
#include <memory>

class IQZPixelsPerInch;

// An OLE object embedded in a topic, kept as it came: its class and stored bytes with
// the extent it was saved with. It is never activated; nothing of it runs.
class TQZRichviewOleContainer
{
public:
    QString ObjectClass;
    QByteArray ObjectData;
    // Hundredths of a millimetre; 0 × 0 when the object gave none.
    QSize Extent{0, 0};
    // The control that shows the object; null for none.
    IQZPixelsPerInch* Parent = nullptr;
    // Pixels.
    int Width = 0;
    int Height = 0;

    // The size at the resolution of the control that shows it (the screen's without one).
    int GetWidth96() const;
    int GetHeight96() const;
};

// The item of an embedded OLE object: as large as the object's extent at the document's
// resolution.
class TQZRVControlItemInfo : public rv::TRVControlItemInfo
{
public:
    explicit TQZRVControlItemInfo(std::unique_ptr<TQZRichviewOleContainer> AContainer);
    QString ClassName() const override { return QStringLiteral("TQZRVControlItemInfo"); }

    TQZRichviewOleContainer& Container() const { return *FContainer; }

    // The object's extent (pixels) with the item's border.
    int GetWidth(const rv::TRVStyle* style, int pixelsPerInch) const override;
    int GetHeight(const rv::TRVStyle* style, int pixelsPerInch) const override;

private:
    // The extent in pixels: at the showing control's resolution in twips, else the screen's.
    int ExtentToPixels(int HundredthsOfMillimetre) const;

    std::unique_ptr<TQZRichviewOleContainer> FContainer;
};
