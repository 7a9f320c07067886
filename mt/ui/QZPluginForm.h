#pragma once

#include "core/QZCommunicationBase.h"

#include <QWidget>

// The base of the machine-translation plug-in panels that the main window docks. A plug-in
// listens to the command bus's events from its creation to its end and reaches its stored
// settings through the bus's config channel.
class TCustomPluginForm : public QWidget
{
    Q_OBJECT

public:
    explicit TCustomPluginForm(QWidget* AOwner = nullptr);
    ~TCustomPluginForm() override;

    // The name the plug-in's settings are stored under.
    virtual QString GetPluginName() const = 0;
    // Reads the stored settings; the main window calls it once after docking the panel.
    virtual void InitializePlugin() = 0;

protected:
    virtual void HandleBusEvent(TQZCommEventKind AEventKind, const IJSONObject& APayload,
                                bool& AContinue) = 0;

private:
    void BusEvent(TQZCommBase* Sender, TQZCommEventKind AEventKind, const IJSONObject& APayload,
                  bool& AContinue);

    TQZEvent FListener;
};
