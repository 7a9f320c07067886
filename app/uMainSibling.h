#pragma once

class TFrmMain;

// Brings the start page's "New Language Sibling" page to life: the master's language and
// XML-structure warning, the target that follows the chosen language, and the create button.
void InstallNewSiblingPage(TFrmMain& AMain);
