#pragma once

class TSyntaxHTMLEdit;

// Makes an editor a script box: the shared HTML rules, tab size 2, a left margin of 2,
// auto indent on and no drag editing.
void ApplyLinkDialogColoring(TSyntaxHTMLEdit& AEdit);
