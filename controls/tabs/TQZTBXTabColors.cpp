/*
 * Holds the tab fill and text colour setters. Each setter stores a new value and, only when
 * StoreChanged reports a change, asks the owning control to repaint its tabs. Assign copies a
 * source of the same class through those setters. Any other source goes to the base class.
 */
#include "controls/tabs/TQZTBXTabColors.h"

#include "controls/tabs/TQZTBXCustomTabControl.h"
#include "core/StoreChanged.h"

void TQZTBXTabColors::Changed()
{
    // FControl is null when the set was built without a control, and then no repaint is asked for.
    if (FControl)
        FControl->InvalidateTabs();
}

void TQZTBXTabColors::Assign(const delphi::TPersistent& Source)
{
    const auto* colors = dynamic_cast<const TQZTBXTabColors*>(&Source);
    if (!colors) {
        TPersistent::Assign(Source);
        return;
    }
    // Each setter triggers its own InvalidateTabs, so one Assign can call it up to three times.
    SetHighlightBar(colors->HighlightBar());
    SetShadow(colors->Shadow());
    SetUnselected(colors->Unselected());
}

void TQZTBXTabColors::SetHighlightBar(rv::TColor Value)
{
    if (StoreChanged(FHighlightBar, Value))
        Changed();
}

void TQZTBXTabColors::SetShadow(rv::TColor Value)
{
    if (StoreChanged(FShadow, Value))
        Changed();
}

void TQZTBXTabColors::SetUnselected(rv::TColor Value)
{
    if (StoreChanged(FUnselected, Value))
        Changed();
}

void TQZTBXTextColors::Changed()
{
    if (FControl)
        FControl->InvalidateTabs();
}

void TQZTBXTextColors::Assign(const delphi::TPersistent& Source)
{
    const auto* colors = dynamic_cast<const TQZTBXTextColors*>(&Source);
    if (!colors) {
        TPersistent::Assign(Source);
        return;
    }
    SetDisabled(colors->Disabled());
    SetSelected(colors->Selected());
    SetUnselected(colors->Unselected());
}

void TQZTBXTextColors::SetDisabled(rv::TColor Value)
{
    if (StoreChanged(FDisabled, Value))
        Changed();
}

void TQZTBXTextColors::SetSelected(rv::TColor Value)
{
    if (StoreChanged(FSelected, Value))
        Changed();
}

void TQZTBXTextColors::SetUnselected(rv::TColor Value)
{
    if (StoreChanged(FUnselected, Value))
        Changed();
}
