#pragma once

// Shows the cursor numbers of the headless cursor stack as Qt cursor shapes, or as the
// program's own pictures registered in gfx/, through the application's override cursor.
// Called once at start-up.
void InstallScreenCursorHook();
