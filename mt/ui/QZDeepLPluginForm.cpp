#include "mt/ui/QZDeepLPluginForm.h"

#include "core/json/JSONObject.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kPluginName = QStringLiteral("DeepL");

} // namespace

TDeepLPluginForm::TDeepLPluginForm(QWidget* AOwner) : TCustomPluginForm(AOwner)
{
    setObjectName(QStringLiteral("DeepLPluginForm"));
    auto* layout = new QVBoxLayout(this);
    lblState = new QLabel(tr("Machine translation is not available in this version."), this);
    lblState->setWordWrap(true);
    layout->addWidget(lblState);
    lblLanguages = new QLabel(this);
    lblLanguages->setWordWrap(true);
    layout->addWidget(lblLanguages);
    layout->addStretch();
    Loaded();
}

void TDeepLPluginForm::Loaded()
{
    lblLanguages->hide();
}

QString TDeepLPluginForm::GetPluginName() const
{
    return kPluginName;
}

void TDeepLPluginForm::InitializePlugin()
{
    const IJSONObject reply = TQZCommBase::Instance()->PerformConfig(
        QStringLiteral("system"), kPluginName, QStringLiteral("getconfig"), IJSONObject());
    FConfig = reply && reply->GetB(QStringLiteral("success")) ? reply : NewJSONObject();
}

void TDeepLPluginForm::HandleBusEvent(TQZCommEventKind AEventKind, const IJSONObject& APayload, bool&)
{
    if (AEventKind == cekGetStatus && APayload)
        APayload->PutB(QStringLiteral("result.") + kPluginName + QStringLiteral(".ready"), false);
    else if (AEventKind == cekProjectConfigChanged)
        ReadProjectConfig();
}

void TDeepLPluginForm::ReadProjectConfig()
{
    const IJSONObject reply = TQZCommBase::Instance()->PerformConfig(
        QStringLiteral("project"), kPluginName, QStringLiteral("getconfig"), IJSONObject());
    const QString source = reply ? reply->GetS(QStringLiteral("sourcelang")) : QString();
    const QString target = reply ? reply->GetS(QStringLiteral("destlang")) : QString();
    lblLanguages->setText(tr("Session languages: %1 to %2").arg(source, target));
    lblLanguages->setVisible(!source.isEmpty() || !target.isEmpty());
}
