#pragma once

#include "controls/QZButtonTypes.h"
#include "gfx/TCustomImageList.h"
#include "richtext/model/RVColor.h"

#include <memory>

// The published settings of a button. Setters do nothing for an unchanged value; otherwise
// they store it and have the button repainted.
class TQZSpeedButtonProperties
{
public:
    // The button must offer IQZButtonIntf.
    explicit TQZSpeedButtonProperties(IQZButtonIntf* AControl);
    ~TQZSpeedButtonProperties();

    // Copies the group, state, look, layout and glyph settings through the setters.
    void Assign(const TQZSpeedButtonProperties& AValue);

    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    bool Down() const { return FDown; }
    // Always False while GroupIndex is 0; a down button stays down unless AllowAllUp.
    void SetDown(bool Value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    // -1 centres glyph and caption; values below -1 are ignored.
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    // Negative spreads glyph and caption.
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    // A windowed button is never transparent.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool CaptionIsHTML() const { return FCaptionIsHTML; }
    void SetCaptionIsHTML(bool Value);
    bool HTMLLeftAligned() const { return FHTMLLeftAligned; }
    void SetHTMLLeftAligned(bool Value);
    rv::TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(rv::TColor Value);
    rv::TColor BorderColorHot() const { return FBorderColorHot; }
    void SetBorderColorHot(rv::TColor Value);
    rv::TColor BorderColorFocused() const { return FBorderColorFocused; }
    void SetBorderColorFocused(rv::TColor Value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value);
    TQZButtonBackgroundMode BackgroundMode() const { return FBackgroundMode; }
    void SetBackgroundMode(TQZButtonBackgroundMode Value);
    TQZButtonSelectMarker SelectMarker() const { return FSelectMarker; }
    void SetSelectMarker(TQZButtonSelectMarker Value);
    TQZButtonDropDownMarker DropDownMarker() const { return FDropDownMarker; }
    void SetDropDownMarker(TQZButtonDropDownMarker Value);
    TQZButtonDropDownArrowDirection DropDownMarkerArrowDirection() const
    {
        return FDropDownMarkerArrowDirection;
    }
    void SetDropDownMarkerArrowDirection(TQZButtonDropDownArrowDirection Value);
    // Not owned; a list that is destroyed leaves the button without one.
    TCustomImageList* Images() const { return FImagesLink.Sender(); }
    void SetImages(TCustomImageList* Value);
    TCustomImageList* HTMLImages() const { return FHTMLImagesLink.Sender(); }
    void SetHTMLImages(TCustomImageList* Value);
    // The glyph drawn in every state is ImageIndex; the others are kept for the forms.
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    int ImageIndexHot() const { return FImageIndexHot; }
    void SetImageIndexHot(int Value);
    int ImageIndexDisabled() const { return FImageIndexDisabled; }
    void SetImageIndexDisabled(int Value);
    int RelativeFontSize() const { return FRelativeFontSize; }
    void SetRelativeFontSize(int Value);
    bool ShowFocusRect() const { return FShowFocusRect; }
    void SetShowFocusRect(bool Value);

    TQZPopupController* PopupController() const { return FPopupController; }
    void SetPopupController(TQZPopupController* Value);
    // The properties object then frees the controller.
    void SetOwnedPopupController(std::unique_ptr<TQZPopupController> AController);
    bool HasDropDown() const { return FPopupController != nullptr; }

    // Another member of the group went down: this one is released whatever AllowAllUp
    // says, and takes over the group's AllowAllUp.
    void ReleaseForGroup(bool AAllowAllUp);

private:
    template <class T> void change(T& field, T value);

    IQZButtonIntf* FButtonIntf;
    bool FAllowAllUp = false;
    int FGroupIndex = 0;
    bool FDown = false;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    bool FTransparent = true;
    bool FCaptionIsHTML = false;
    bool FHTMLLeftAligned = true;
    rv::TColor FBorderColor = rv::clNone;
    rv::TColor FBorderColorHot = rv::clNone;
    rv::TColor FBorderColorFocused = rv::clNone;
    int FBorderWidth = 0;
    TQZButtonBackgroundMode FBackgroundMode = bgmFlat;
    TQZButtonSelectMarker FSelectMarker = bsmNone;
    TQZButtonDropDownMarker FDropDownMarker = ddmNone;
    TQZButtonDropDownArrowDirection FDropDownMarkerArrowDirection = ddadDown;
    TChangeLink FImagesLink;
    TChangeLink FHTMLImagesLink;
    int FImageIndex = -1;
    int FImageIndexHot = -1;
    int FImageIndexDisabled = -1;
    int FRelativeFontSize = 100;
    bool FShowFocusRect = false;
    TQZPopupController* FPopupController = nullptr;
    std::unique_ptr<TQZPopupController> FOwnedPopupController;
};
