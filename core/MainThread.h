#pragma once

#include <functional>

// Runs fn on the main thread and waits for it to finish; an exception that fn raises is
// raised again in the caller. On the main thread fn runs at once. A worker waits here for
// as long as the main thread does not process events, so the main thread must not block
// on that worker meanwhile. Raises EQZAssertion without an application object.
void runOnMainThread(const std::function<void()>& fn);
