#pragma once

#include <QString>
#include <functional>

// Asks for one line of text; true with the entered text in AValue when the user confirms.
using TQZInputQueryHook =
    std::function<bool(const QString& ACaption, const QString& APrompt, QString& AValue)>;
// Answers in place of the input box while set; tests install it.
extern TQZInputQueryHook QZInputQueryHook;

// The input box over the active window; AValue is proposed.
bool InputQuery(const QString& ACaption, const QString& APrompt, QString& AValue);
