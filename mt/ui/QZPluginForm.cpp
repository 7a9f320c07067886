#include "mt/ui/QZPluginForm.h"

TCustomPluginForm::TCustomPluginForm(QWidget* AOwner)
    : QWidget(AOwner), FListener(TQZEvent::bind(this, &TCustomPluginForm::BusEvent))
{
    TQZCommBase::Instance()->RegisterEventListener(FListener);
}

TCustomPluginForm::~TCustomPluginForm()
{
    TQZCommBase::Instance()->UnRegisterEventListener(FListener);
}

void TCustomPluginForm::BusEvent(TQZCommBase*, TQZCommEventKind AEventKind, const IJSONObject& APayload,
                                 bool& AContinue)
{
    HandleBusEvent(AEventKind, APayload, AContinue);
}
