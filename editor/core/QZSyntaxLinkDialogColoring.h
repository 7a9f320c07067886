#pragma once

class TSyntaxColoring;

// The rules every HTML script box shares: HTML element names and the conditionals in bold,
// quoted strings and comments, symbols blue and numbers green.
void ApplyLinkDialogColoring(TSyntaxColoring& AColoring);
