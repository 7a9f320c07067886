#pragma once

// The picture dialog's display size: an option of four entries with a spin value give zoom,
// full-width scaling and autosize.
enum TQZPictureZoomOption
{
    pzoNone = -1,
    pzoPhysical = 0,
    pzoPercent = 1,
    pzoPageWidth = 2,
    pzoFullWidth = 3
};

struct TQZPictureZoom
{
    double Zoom = 0;
    bool FlexWidth = false;
    bool Autosize = false;
};

// What the option and the spin value give; no option gives zoom 0.
TQZPictureZoom PictureZoomOf(int AOption, double ASpinValue);

// The user chose an entry: the spin value that goes with it.
double SpinValueForOption(int AOption, double ASpinValue);
// The user changed the spin value: the entry that goes with it.
int OptionForSpinValue(int AOption, double ASpinValue);
// The zoom set by code: the entry that goes with it.
int OptionForZoom(int AOption, double AZoom);
// The full-width flag set by code: the entry that goes with it.
int OptionForFlexWidth(bool AFlexWidth, double ASpinValue);
