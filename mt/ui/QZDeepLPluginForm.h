#pragma once

#include "core/json/JSONTypes.h"
#include "mt/QZLocalGlossary.h"
#include "mt/ui/QZPluginForm.h"

class QLabel;

// The DeepL panel of the main window. This version translates nothing: it keeps its stored
// settings, shows the languages of the current session and tells the other plug-in users
// that it is not ready.
class TDeepLPluginForm : public TCustomPluginForm
{
    Q_OBJECT

public:
    explicit TDeepLPluginForm(QWidget* AOwner = nullptr);

    QString GetPluginName() const override;
    // The stored settings, read through the config channel ("system", "DeepL").
    void InitializePlugin() override;

    // The settings as last read ("apikey", "baseurl", the two shortcuts); empty until read.
    IJSONObject Config() const { return FConfig; }
    // The protected words of the session's word-list files.
    const TLocalGlossary& LocalGlossary() const { return FLocalGlossary; }

protected:
    // Status requests get ".ready" false; a new project configuration is read again.
    void HandleBusEvent(TQZCommEventKind AEventKind, const IJSONObject& APayload, bool& AContinue) override;

private:
    void Loaded();
    void ReadProjectConfig();

    IJSONObject FConfig;
    TLocalGlossary FLocalGlossary;
    QLabel* lblState;
    QLabel* lblLanguages;
};
