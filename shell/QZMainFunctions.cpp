/*
 * Sets up the shell's process-wide state in the constructor and tears it down in the destructor.
 * The constructor joins the family lock, makes user settings only when none exist, reads the mouse
 * setting and installs the message, question and picture-lookup hooks. The destructor clears the
 * message and question hooks, releases the settings it made and leaves the lock.
 */
#include "shell/QZMainFunctions.h"

#include "core/QZHooks.h"
#include "formats/NHunspell.h"
#include "platform/instance/Broadcast.h"
#include "shell/QZMessageHooks.h"
#include "shell/QZProjectFileLookup.h"
#include "shell/QZRegistryFunctions.h"
#include "shell/QZShellNames.h"
#include "shell/QZUserRegSettings.h"

bool MouseSnapToDefault = false;

TQZMainFunctions::TQZMainFunctions() : FGlobalMutex(GlobalMutexName), FHunspell(std::make_unique<TNHunspell>())
{
    // Joined first, so membership lasts for the object's whole lifetime.
    FGlobalMutex.join();
    if (!UserSettings) {
        FUserSettings = std::make_unique<TQZUserRegSettings>();
        UserSettings = FUserSettings.get();
    }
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
    // The global is cleared only while it still points at the settings this object made, so
    // settings owned elsewhere stay in place.
    if (FUserSettings && UserSettings == FUserSettings.get())
        UserSettings = nullptr;
    FUserSettings.reset();
    // Only a true result from leave() sends the close broadcast.
    if (FGlobalMutex.isMember() && FGlobalMutex.leave())
        platform::instance::postBroadcast(CloseBroadcastMessageName, CloseBroadcastWordParameter,
                                          CloseBroadcastLongParameter);
}
