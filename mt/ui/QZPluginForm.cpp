/*
 * The base plug-in widget. The constructor builds three image lists, picks one by the screen's
 * pixel density, and registers a bound ListenEvent with the communication singleton; the
 * destructor removes that listener. Bus events reach the virtual DoCommEvent through ListenEvent
 * with their arguments reordered. AddPluginAction takes each action's icon from the chosen list
 * and keeps the action both in acPlugin and among the widget's actions.
 */
#include "mt/ui/QZPluginForm.h"

#include "gfx/ScreenDPI.h"
#include "mt/ui/QZPluginFactory.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>

namespace {

const TCustomImageList* pluginImagesForScreen(const TCustomImageList& A16, const TCustomImageList& A32,
                                              const TCustomImageList& A64)
{
    const int pixelsPerInch = ScreenPixelsPerInch();
    // For example, 96 ppi gives the 16-pixel list, 192 the 32-pixel list and 288 the 64-pixel
    // list; the thresholds are below 144, 144 to 239, and 240 or more.
    if (pixelsPerInch < 144)
        return &A16;
    return pixelsPerInch < 240 ? &A32 : &A64;
}

} // namespace

TCustomPluginForm::TCustomPluginForm(QWidget* AOwner)
    : QWidget(AOwner), img16(16, 16), img32(32, 32), img64(64, 64),
      FActionImages(pluginImagesForScreen(img16, img32, img64)),
      FListenEvent(TQZEvent::bind(this, &TCustomPluginForm::ListenEvent))
{
    TQZCommBase::Instance()->RegisterEventListener(FListenEvent);
}

TCustomPluginForm::~TCustomPluginForm()
{
    TQZCommBase::Instance()->UnRegisterEventListener(FListenEvent);
}

void TCustomPluginForm::RegisterPlugin(const TCustomPluginFormClass& AClass)
{
    TPluginFactory::RegisterPluginClass(AClass.PluginName, AClass);
}

void TCustomPluginForm::InitializePlugin() {}

void TCustomPluginForm::DoCommEvent(TQZCommBase*, TQZCommEventKind, bool&, const IJSONObject&) {}

QAction* TCustomPluginForm::AddPluginAction(const QString& ACaption, int AImageIndex)
{
    // The form is the action's QObject parent, so the action is deleted with the form.
    auto* action = new QAction(ACaption, this);
    action->setIcon(QIcon(QPixmap::fromImage(FActionImages->Image(AImageIndex))));
    addAction(action);
    acPlugin.append(action);
    return action;
}

// The bus passes the payload before the continue flag, and DoCommEvent takes them the other way
// round.
void TCustomPluginForm::ListenEvent(TQZCommBase* Sender, TQZCommEventKind AEventKind,
                                    const IJSONObject& APayload, bool& AContinue)
{
    DoCommEvent(Sender, AEventKind, AContinue, APayload);
}
