#include "shell/QZMainFunctions.h"

#include "core/QZHooks.h"
#include "platform/instance/Broadcast.h"
#include "shell/QZMessageHooks.h"
#include "shell/QZProjectFileLookup.h"
#include "shell/QZRegistryFunctions.h"
#include "shell/QZShellNames.h"
#include "shell/QZUserRegSettings.h"

bool MouseSnapToDefault = false;

TQZMainFunctions::TQZMainFunctions() : FGlobalMutex(GlobalMutexName)
{
    FGlobalMutex.join();
    UserSettings = new TQZUserRegSettings;
    MouseSnapToDefault = ReadRegistryValue(platform::registry::RootKey::CurrentUser, MouseRegistryKey,
                                           QStringLiteral("SnapToDefaultButton")) == QLatin1String("1");
    QZShowMessageHook = AppShowMessage;
    QZAskQuestionHook = AppAskQuestion;
    InstallPackagePictureLookup();
}

TQZMainFunctions::~TQZMainFunctions()
{
    QZShowMessageHook = nullptr;
    QZAskQuestionHook = nullptr;
    delete UserSettings;
    UserSettings = nullptr;
    if (FGlobalMutex.isMember() && FGlobalMutex.leave())
        platform::instance::postBroadcast(CloseBroadcastMessageName, CloseBroadcastWordParameter,
                                          CloseBroadcastLongParameter);
}
