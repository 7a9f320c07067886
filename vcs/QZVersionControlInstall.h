#pragma once

// Gives the project store the source-code-control providers of this machine and the
// Dropbox probe; the program and the tools that open projects call it at start-up.
void InstallVersionControlServices();
