/*
 * Holds a speed button's settings and tells the button, through IQZButtonIntf, when they change.
 * Most setters go through change, which assigns and invalidates only when the value really
 * differs. The group settings call UpdateExclusive, and SetDown moves the button's state. Two
 * image-list links invalidate the button when their lists notify them. The popup controller may be
 * either borrowed or owned.
 */
#include "controls/TQZSpeedButtonProperties.h"

#include "core/delphi/Exceptions.h"

#include <QWidget>

TQZSpeedButtonProperties::TQZSpeedButtonProperties(IQZButtonIntf* AControl)
    : FButtonIntf(AControl), FImagesLink([AControl] { AControl->Invalidate(); }),
      FHTMLImagesLink([AControl] { AControl->Invalidate(); })
{
    QZAssert(AControl != nullptr, QStringLiteral("QZSpeedButton"),
             QStringLiteral("The properties belong to a button"));
}

TQZSpeedButtonProperties::~TQZSpeedButtonProperties() = default;

// The equality test skips needless repaints; T must support ==.
template <class T> void TQZSpeedButtonProperties::change(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    FButtonIntf->Invalidate();
}

void TQZSpeedButtonProperties::Assign(const TQZSpeedButtonProperties& AValue)
{
    // AllowAllUp and GroupIndex go before Down because SetDown reads both; with Down first and
    // group 0, a Down of true would be forced to false. The caption-HTML flags, borders, markers,
    // HTML images and popup controller are not copied.
    SetAllowAllUp(AValue.AllowAllUp());
    SetGroupIndex(AValue.GroupIndex());
    SetDown(AValue.Down());
    SetBackgroundMode(AValue.BackgroundMode());
    SetLayout(AValue.Layout());
    SetMargin(AValue.Margin());
    SetSpacing(AValue.Spacing());
    SetTransparent(AValue.Transparent());
    SetRelativeFontSize(AValue.RelativeFontSize());
    SetShowFocusRect(AValue.ShowFocusRect());
    SetImages(AValue.Images());
    SetImageIndex(AValue.ImageIndex());
    SetImageIndexHot(AValue.ImageIndexHot());
    SetImageIndexDisabled(AValue.ImageIndexDisabled());
}

void TQZSpeedButtonProperties::SetAllowAllUp(bool Value)
{
    if (FAllowAllUp == Value)
        return;
    FAllowAllUp = Value;
    FButtonIntf->UpdateExclusive();
}

void TQZSpeedButtonProperties::SetGroupIndex(int Value)
{
    if (FGroupIndex == Value)
        return;
    FGroupIndex = Value;
    FButtonIntf->UpdateExclusive();
}

void TQZSpeedButtonProperties::SetDown(bool Value)
{
    // A button outside any group is never down. A down button that does not allow all up cannot be
    // released here; for example, in group 2 with AllowAllUp false, SetDown(false) leaves it down.
    if (FGroupIndex == 0)
        Value = false;
    if (Value == FDown || (FDown && !FAllowAllUp))
        return;
    FDown = Value;
    if (Value) {
        // Invalidates only when coming from the up state; then UpdateExclusive lets the rest of
        // the group react.
        if (FButtonIntf->GetState() == bsUp)
            FButtonIntf->Invalidate();
        FButtonIntf->SetState(bsExclusive);
        FButtonIntf->UpdateExclusive();
    } else {
        FButtonIntf->SetState(bsUp);
        FButtonIntf->Repaint();
    }
}

void TQZSpeedButtonProperties::SetLayout(TButtonLayout Value)
{
    change(FLayout, Value);
}

void TQZSpeedButtonProperties::SetMargin(int Value)
{
    // Values below -1 are ignored.
    if (Value >= -1)
        change(FMargin, Value);
}

void TQZSpeedButtonProperties::SetSpacing(int Value)
{
    change(FSpacing, Value);
}

void TQZSpeedButtonProperties::SetTransparent(bool Value)
{
    // A windowed button keeps False; the request only decides whether it paints opaquely.
    FButtonIntf->Control()->setAttribute(Qt::WA_OpaquePaintEvent, !Value);
    // Transparent() reads back false after any call.
    change(FTransparent, false);
}

void TQZSpeedButtonProperties::SetCaptionIsHTML(bool Value)
{
    change(FCaptionIsHTML, Value);
}

void TQZSpeedButtonProperties::SetHTMLLeftAligned(bool Value)
{
    change(FHTMLLeftAligned, Value);
}

void TQZSpeedButtonProperties::SetBorderColor(rv::TColor Value)
{
    change(FBorderColor, Value);
}

void TQZSpeedButtonProperties::SetBorderColorHot(rv::TColor Value)
{
    change(FBorderColorHot, Value);
}

void TQZSpeedButtonProperties::SetBorderColorFocused(rv::TColor Value)
{
    change(FBorderColorFocused, Value);
}

void TQZSpeedButtonProperties::SetBorderWidth(int Value)
{
    change(FBorderWidth, Value);
}

void TQZSpeedButtonProperties::SetBackgroundMode(TQZButtonBackgroundMode Value)
{
    change(FBackgroundMode, Value);
}

void TQZSpeedButtonProperties::SetSelectMarker(TQZButtonSelectMarker Value)
{
    change(FSelectMarker, Value);
}

void TQZSpeedButtonProperties::SetDropDownMarker(TQZButtonDropDownMarker Value)
{
    change(FDropDownMarker, Value);
}

void TQZSpeedButtonProperties::SetDropDownMarkerArrowDirection(TQZButtonDropDownArrowDirection Value)
{
    change(FDropDownMarkerArrowDirection, Value);
}

void TQZSpeedButtonProperties::SetImages(TCustomImageList* Value)
{
    // Setting the same list neither relinks nor repaints.
    if (Images() == Value)
        return;
    FImagesLink.SetSender(Value);
    FButtonIntf->Invalidate();
}

void TQZSpeedButtonProperties::SetHTMLImages(TCustomImageList* Value)
{
    if (HTMLImages() == Value)
        return;
    FHTMLImagesLink.SetSender(Value);
    FButtonIntf->Invalidate();
}

void TQZSpeedButtonProperties::SetImageIndex(int Value)
{
    change(FImageIndex, Value);
}

void TQZSpeedButtonProperties::SetImageIndexHot(int Value)
{
    change(FImageIndexHot, Value);
}

void TQZSpeedButtonProperties::SetImageIndexDisabled(int Value)
{
    change(FImageIndexDisabled, Value);
}

void TQZSpeedButtonProperties::SetRelativeFontSize(int Value)
{
    change(FRelativeFontSize, Value);
}

void TQZSpeedButtonProperties::SetShowFocusRect(bool Value)
{
    change(FShowFocusRect, Value);
}

void TQZSpeedButtonProperties::SetPopupController(TQZPopupController* Value)
{
    // An owned controller is destroyed unless it is the one being set; with A owned, setting B
    // destroys A and borrows B.
    if (FOwnedPopupController.get() != Value)
        FOwnedPopupController.reset();
    FPopupController = Value;
}

void TQZSpeedButtonProperties::SetOwnedPopupController(std::unique_ptr<TQZPopupController> AController)
{
    // The raw pointer is taken before the move empties AController.
    FPopupController = AController.get();
    FOwnedPopupController = std::move(AController);
}

// Unlike SetDown, this releases the button even when all up is not allowed, and it calls no
// UpdateExclusive.
void TQZSpeedButtonProperties::ReleaseForGroup(bool AAllowAllUp)
{
    FAllowAllUp = AAllowAllUp;
    if (!FDown)
        return;
    FDown = false;
    FButtonIntf->SetState(bsUp);
    FButtonIntf->Invalidate();
}
