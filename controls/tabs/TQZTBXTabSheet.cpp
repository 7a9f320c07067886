/*
 * Implements a page of a page control: each setter stores its value and, when StoreChanged reports
 * a change, asks the page control through TabChanged to rebuild its tabs. The page joins and
 * leaves a control through SetPageControl and the destructor, which call the control's InsertPage
 * and RemovePage. PageIndex and TabIndex are read from the control's page list.
 */
#include "controls/tabs/TQZTBXTabSheet.h"

#include "controls/GuardedHandler.h"
#include "controls/tabs/TQZTBXPageControl.h"
#include "core/StoreChanged.h"
#include "core/delphi/Exceptions.h"
#include "gfx/SystemColors.h"

#include <QEvent>
#include <QPainter>

TQZTBXTabSheet::TQZTBXTabSheet(QWidget* AOwner) : QWidget(AOwner)
{
    // paintEvent fills the whole rectangle unless a handler reports it handled, so Qt need not
    // erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Puts the default colour into the palette from the start, so children see it before any
    // SetColor.
    AssignColor(FColor);
    hide();
    // Only an owner that is a page control adopts the page; any other parent leaves it without
    // one.
    if (auto* pageControl = dynamic_cast<TQZTBXPageControl*>(AOwner))
        SetPageControl(pageControl);
}

TQZTBXTabSheet::~TQZTBXTabSheet()
{
    if (FPageControl)
        FPageControl->RemovePage(this);
}

void TQZTBXTabSheet::SetVisible(bool)
{
    throw EQZException(QStringLiteral("You cannot change the Visible property of a page"));
}

void TQZTBXTabSheet::TabChanged()
{
    if (FPageControl)
        FPageControl->TabsChanged();
}

void TQZTBXTabSheet::SetCaption(const QString& Value)
{
    if (StoreChanged(FCaption, Value))
        TabChanged();
}

void TQZTBXTabSheet::AssignColor(rv::TColor Value)
{
    FColor = Value;
    // Children and a transparent tab control inside the page see the page's colour.
    QPalette colored = palette();
    colored.setColor(QPalette::Window, gfx::qColorOf(Value));
    setPalette(colored);
    update();
}

void TQZTBXTabSheet::SetColor(rv::TColor Value)
{
    if (Value == FColor)
        return;
    // A differing colour turns coloured tabs on first, so the test below lets it through.
    if (FPageControl && !FPageControl->UseColoredTabs() && Value != FPageControl->Color())
        FPageControl->SetUseColoredTabs(true);
    // Reached with coloured tabs still off, the colour is taken only when it returns to the page
    // control's colour from a different one.
    if (FPageControl && !FPageControl->UseColoredTabs() &&
        !(FColor != FPageControl->Color() && Value == FPageControl->Color()))
        return;
    AssignColor(Value);
    TabChanged();
}

void TQZTBXTabSheet::SetDisabledIndex(int Value)
{
    if (StoreChanged(FDisabledIndex, Value))
        TabChanged();
}

void TQZTBXTabSheet::SetImageIndex(int Value)
{
    if (StoreChanged(FImageIndex, Value))
        TabChanged();
}

void TQZTBXTabSheet::SetTabEnabled(bool Value)
{
    if (StoreChanged(FTabEnabled, Value))
        TabChanged();
}

void TQZTBXTabSheet::SetTabVisible(bool Value)
{
    if (StoreChanged(FTabVisible, Value))
        TabChanged();
}

int TQZTBXTabSheet::PageIndex() const
{
    return FPageControl ? FPageControl->FPages.indexOf(this) : -1;
}

void TQZTBXTabSheet::SetPageIndex(int Value)
{
    if (!FPageControl)
        return;
    // With three pages last is 2: 3 raises the range message and -1 the list-index message.
    const int last = FPageControl->PageCount() - 1;
    if (Value > last)
        throw EQZException(
            QStringLiteral("%1 is an invalid PageIndex value. PageIndex must be between 0 and %2")
                .arg(Value)
                .arg(last));
    if (Value < 0)
        throw EQZException(QStringLiteral("List index out of bounds (%1)").arg(Value));
    FPageControl->MovePage(this, Value);
}

int TQZTBXTabSheet::TabIndex() const
{
    if (!FPageControl || !FTabVisible)
        return -1;
    // Hidden tabs are not counted: for pages A (visible), B (hidden) and C, C gets tab index 1.
    int index = 0;
    for (const TQZTBXTabSheet* page : FPageControl->FPages) {
        if (page == this)
            return index;
        if (page->TabVisible())
            ++index;
    }
    return -1;
}

void TQZTBXTabSheet::SetPageControl(TQZTBXPageControl* Value)
{
    if (Value == FPageControl)
        return;
    if (FPageControl)
        FPageControl->RemovePage(this);
    // A null value only detaches; the widget keeps its current parent.
    if (!Value)
        return;
    // Reparenting only when needed, since setParent hides a widget.
    if (parentWidget() != Value)
        setParent(Value);
    Value->InsertPage(this);
}

void TQZTBXTabSheet::DoShow()
{
    if (FOnShow)
        RunGuarded(this, [this] { FOnShow(this); });
}

void TQZTBXTabSheet::DoHide()
{
    if (FOnHide)
        RunGuarded(this, [this] { FOnHide(this); });
}

bool TQZTBXTabSheet::event(QEvent* event)
{
    // Minimising and restoring the window do not change which page shows.
    if (event->type() == QEvent::Show && !event->spontaneous())
        DoShow();
    else if (event->type() == QEvent::Hide && !event->spontaneous())
        DoHide();
    return QWidget::event(event);
}

void TQZTBXTabSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const TRect client(0, 0, width(), height());
    bool handled = false;
    // The handler may paint the page itself and set handled to skip the colour fill.
    if (FOnPaintBackground)
        FOnPaintBackground(this, painter, client, handled);
    if (!handled)
        painter.fillRect(rect(), gfx::qColorOf(FColor));
}
