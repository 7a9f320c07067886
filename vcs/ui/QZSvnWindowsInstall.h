#pragma once

// Gives the Subversion client its windows: the status window, the commit dialog, the diff
// window over a conflict and the login and certificate prompts.
void InstallSvnWindows();
