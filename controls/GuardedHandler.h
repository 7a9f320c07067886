#pragma once

#include "core/QZHooks.h"

#include <exception>
#include <utility>

// Runs an event handler so that an exception ends with the program's exception hook
// instead of unwinding into Qt's event loop.
template <class Handler> void RunGuarded(void* Sender, Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        DoHandleException(Sender, std::current_exception());
    }
}
