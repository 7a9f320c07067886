#pragma once

#include "core/QZCommunicationBase.h"
#include "gfx/TCustomImageList.h"

#include <QList>
#include <QWidget>

class QAction;
class TCustomPluginForm;

// What the host and the factory know of a plug-in form class: its name (also the name its
// configuration is kept under on the bus), the configuration scopes it uses and how a form
// of it is made.
struct TCustomPluginFormClass
{
    QString PluginName;
    TQZCommPluginScopes PluginScopes;
    TCustomPluginForm* (*Create)(QWidget* AOwner) = nullptr;

    explicit operator bool() const { return Create != nullptr; }
};

// The base of the machine-translation plug-in panels that the main window docks. A plug-in
// hears the command bus's events from the end of its construction to the start of its
// destruction and reaches its stored settings through the bus's config channel.
class TCustomPluginForm : public QWidget
{
    Q_OBJECT

public:
    explicit TCustomPluginForm(QWidget* AOwner = nullptr);
    ~TCustomPluginForm() override;

    // The class of the form, answered by every concrete plug-in.
    virtual TCustomPluginFormClass PluginClass() const = 0;
    QString GetPluginName() const { return PluginClass().PluginName; }
    TQZCommPluginScopes GetPluginScopes() const { return PluginClass().PluginScopes; }
    // Registers a class with TPluginFactory under its name.
    static void RegisterPlugin(const TCustomPluginFormClass& AClass);

    // The host calls it once after docking the form.
    virtual void InitializePlugin();

    // The plug-in's actions and the glyph list they take their icons from: 16, 32 or 64
    // pixels by the screen's resolution at creation.
    const QList<QAction*>& Actions() const { return acPlugin; }
    const TCustomImageList& ActionImages() const { return *FActionImages; }

protected:
    // Every bus event, with the continue flag the bus passes on to the next listener.
    virtual void DoCommEvent(TQZCommBase* Sender, TQZCommEventKind AEventKind, bool& AContinue,
                             const IJSONObject& APayload);

    // An action of the plug-in with the glyph at AImageIndex of the three lists.
    QAction* AddPluginAction(const QString& ACaption, int AImageIndex);

    TCustomImageList img16;
    TCustomImageList img32;
    TCustomImageList img64;
    QList<QAction*> acPlugin;

private:
    void ListenEvent(TQZCommBase* Sender, TQZCommEventKind AEventKind, const IJSONObject& APayload,
                     bool& AContinue);

    const TCustomImageList* FActionImages;
    TQZEvent FListenEvent;
};
