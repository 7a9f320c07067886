#pragma once

#include <QString>

// The long HTML script the memo benchmarks type into and colour: tags with attributes,
// strings, comments, numbers, nested brackets and JavaScript, CR LF line breaks, just over
// 1 MB. Built once.
const QString& GeneratedHtmlScript();

// Where the next character is typed: around the middle, never twice on one row in a row, so
// no row grows long over the iterations.
int HtmlScriptTypingPosition(int AMiddle, int AStep);
