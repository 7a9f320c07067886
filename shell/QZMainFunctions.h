#pragma once

#include "platform/instance/FamilyLock.h"

#include <memory>

class TNHunspell;
class TQZUserRegSettings;

// True when the desktop's mouse setting asks to move the pointer onto a dialog's default
// button; read once at start.
extern bool MouseSnapToDefault;

// The shell's process-wide objects from start to end. Making it joins the product family,
// makes the empty user settings (unless settings are there already, which it then shares),
// reads the mouse setting and lets the lower layers' messages and questions reach the user
// through task dialogs. Freeing it clears the hooks, frees the settings it made and leaves
// the family; the last member out posts the close broadcast. The spelling dictionaries'
// manager lives as long; nothing in the program asks it for a dictionary.
class TQZMainFunctions
{
public:
    TQZMainFunctions();
    ~TQZMainFunctions();
    TQZMainFunctions(const TQZMainFunctions&) = delete;
    TQZMainFunctions& operator=(const TQZMainFunctions&) = delete;

    TNHunspell& Hunspell() const { return *FHunspell; }

private:
    platform::instance::FamilyLock FGlobalMutex;
    std::unique_ptr<TQZUserRegSettings> FUserSettings;
    std::unique_ptr<TNHunspell> FHunspell;
};
