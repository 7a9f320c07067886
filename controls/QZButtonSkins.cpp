/*
 * Maps skin states and indicator kinds to pictures held in one static array, which is loaded in
 * SkinRole order on first use.
 */
#include "controls/QZButtonSkins.h"

#include "gfx/TQZGDIPPicture.h"

#include <array>

namespace {

// The order matters: a skin state number minus one is the index, so states 1 to 5 land on normal
// through default, and the two indicators follow.
enum SkinRole
{
    skinNormal,
    skinDisabled,
    skinHot,
    skinPressed,
    skinDefault,
    skinIndicatorRight,
    skinIndicatorBottom,
    skinCount
};

const std::array<TQZGDIPPicture, skinCount>& skins()
{
    static const std::array<TQZGDIPPicture, skinCount> pictures = [] {
        // The names are loaded by position, so they must stay in SkinRole order.
        const char* names[skinCount] = {
            "BTN2010_NORMAL",  "BTN2010_DISABLED",        "BTN2010_HIGHLIGHTED",     "BTN2010_SELECTED",
            "BTN2010_DEFAULT", "BTN2010_INDICATOR_RIGHT", "BTN2010_INDICATOR_BOTTOM"};
        std::array<TQZGDIPPicture, skinCount> loaded;
        for (int role = 0; role < skinCount; ++role)
            loaded[std::size_t(role)].LoadFromResourceName(QLatin1String(names[role]));
        return loaded;
    }();
    return pictures;
}

} // namespace

const TQZGDIPPicture* GetButtonSkinPicture(int State)
{
    if (State < 1 || State > 5)
        return nullptr;
    // For example, state 3 (hot) reads index 2, which is skinHot.
    return &skins()[std::size_t(State - 1)];
}

const TQZGDIPPicture* GetButtonIndicatorPicture(int Kind)
{
    if (Kind == 1)
        return &skins()[skinIndicatorRight];
    if (Kind == 2)
        return &skins()[skinIndicatorBottom];
    return nullptr;
}

// bvsHot gives 3 whatever ADefault is; only the normal state looks at ADefault, giving 5 for a
// default button and 1 otherwise.
int ButtonSkinStateOf(TQZButtonVisualState AState, bool ADefault)
{
    switch (AState) {
    case bvsDisabled:
        return 2;
    case bvsHot:
        return 3;
    case bvsPressed:
        return 4;
    case bvsNormal:
        break;
    }
    return ADefault ? 5 : 1;
}
