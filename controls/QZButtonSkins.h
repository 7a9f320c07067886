#pragma once

#include "controls/QZButtonTypes.h"

class TQZGDIPPicture;

// The process-wide skin pictures, loaded from the program's resources on first use; a
// missing resource gives an empty picture.
// Skin states: 1 normal, 2 disabled, 3 hot, 4 pressed, 5 default; none otherwise. Tool
// buttons share the pictures of the other resource modes.
const TQZGDIPPicture* GetButtonSkinPicture(int State);
// 1 the right indicator, 2 the bottom indicator; none otherwise.
const TQZGDIPPicture* GetButtonIndicatorPicture(int Kind);

// The skin state of a visual state: the painter numbers its states differently, so a
// skin is picked by what the state means.
int ButtonSkinStateOf(TQZButtonVisualState AState, bool ADefault);
