#pragma once

#include "controls/tabs/TQZTBXTabTypes.h"

#include <QWidget>

class TQZTBXPageControl;

// One page of a page control. Its caption, colour, images and tab state make its tab; it is
// shown on the card while it is the active page. Pages start hidden and fill the card.
class TQZTBXTabSheet : public QWidget
{
public:
    // A page made inside a page control belongs to it.
    explicit TQZTBXTabSheet(QWidget* AOwner = nullptr);
    ~TQZTBXTabSheet() override;

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    rv::TColor Color() const { return FColor; }
    // A colour other than the page control's turns its coloured tabs on.
    virtual void SetColor(rv::TColor Value);
    int DisabledIndex() const { return FDisabledIndex; }
    virtual void SetDisabledIndex(int Value);
    int ImageIndex() const { return FImageIndex; }
    virtual void SetImageIndex(int Value);
    // The position in the page list; -1 without a page control.
    int PageIndex() const;
    // Raises for a position beyond the last page.
    virtual void SetPageIndex(int Value);
    bool TabEnabled() const { return FTabEnabled; }
    virtual void SetTabEnabled(bool Value);
    bool TabVisible() const { return FTabVisible; }
    virtual void SetTabVisible(bool Value);
    // The index of the page's tab; -1 while its tab is hidden.
    int TabIndex() const;
    TQZTBXPageControl* PageControl() const { return FPageControl; }
    virtual void SetPageControl(TQZTBXPageControl* Value);
    // Whether the page is shown; pages are shown only by their page control, so setting raises.
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool Value);

    void* Data = nullptr;

    void SetOnShow(TNotifyEvent Value) { FOnShow = std::move(Value); }
    void SetOnHide(TNotifyEvent Value) { FOnHide = std::move(Value); }
    void SetOnPaintBackground(TQZTBXPaintBackgroundEvent Value) { FOnPaintBackground = std::move(Value); }

protected:
    virtual void DoShow();
    virtual void DoHide();
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TQZTBXPageControl;

    // Takes the colour without the coloured-tabs rule, as the page control hands it down.
    void AssignColor(rv::TColor Value);
    void TabChanged();

    QString FCaption;
    rv::TColor FColor = clBtnFace;
    int FDisabledIndex = -1;
    int FImageIndex = -1;
    TQZTBXPageControl* FPageControl = nullptr;
    bool FTabEnabled = true;
    bool FTabVisible = true;
    TNotifyEvent FOnShow;
    TNotifyEvent FOnHide;
    TQZTBXPaintBackgroundEvent FOnPaintBackground;
};
