/*
 * Declares the two colour sets a tab control owns, one for tab fills and one for tab text. Each
 * keeps a pointer back to its control so that a change can repaint the tabs. Both override
 * ClassName and Assign, so they copy like the other persistent objects.
 */
#pragma once

#include "controls/tabs/TQZTBXTabTypes.h"
#include "core/delphi/Persistent.h"

class TQZTBXCustomTabControl;

// The tab fill colours of a control; a change repaints the tabs.
class TQZTBXTabColors : public delphi::TPersistent
{
public:
    // The control pointer is not owned and may be null, in which case changes repaint nothing.
    explicit TQZTBXTabColors(TQZTBXCustomTabControl* AControl) : FControl(AControl) {}
    QString ClassName() const override { return QStringLiteral("TQZTBXTabColors"); }
    void Assign(const delphi::TPersistent& Source) override;

    rv::TColor HighlightBar() const { return FHighlightBar; }
    rv::TColor Shadow() const { return FShadow; }
    rv::TColor Unselected() const { return FUnselected; }
    // The setters are virtual and Assign calls them, so an override also sees values that arrive
    // by copying.
    virtual void SetHighlightBar(rv::TColor Value);
    virtual void SetShadow(rv::TColor Value);
    virtual void SetUnselected(rv::TColor Value);

private:
    void Changed();

    TQZTBXCustomTabControl* FControl;
    rv::TColor FHighlightBar = clHighlight;
    rv::TColor FShadow = clBtnFace;
    rv::TColor FUnselected = clWindow;
};

// The tab text colours of a control; a change repaints the tabs.
class TQZTBXTextColors : public delphi::TPersistent
{
public:
    explicit TQZTBXTextColors(TQZTBXCustomTabControl* AControl) : FControl(AControl) {}
    QString ClassName() const override { return QStringLiteral("TQZTBXTextColors"); }
    void Assign(const delphi::TPersistent& Source) override;

    rv::TColor Disabled() const { return FDisabled; }
    rv::TColor Selected() const { return FSelected; }
    rv::TColor Unselected() const { return FUnselected; }
    virtual void SetDisabled(rv::TColor Value);
    virtual void SetSelected(rv::TColor Value);
    virtual void SetUnselected(rv::TColor Value);

private:
    void Changed();

    TQZTBXCustomTabControl* FControl;
    rv::TColor FDisabled = clGrayText;
    // Selected and unselected text start out with the same colour.
    rv::TColor FSelected = clBtnText;
    rv::TColor FUnselected = clBtnText;
};
