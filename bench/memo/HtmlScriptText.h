#pragma once

#include <QString>

class QPlainTextEdit;
namespace benchmark {
class State;
}

// The long HTML script the memo benchmarks type into and colour: tags with attributes,
// strings, comments, numbers, nested brackets and JavaScript, CR LF line breaks, just over
// 1 MB. Built once.
const QString& GeneratedHtmlScript();

// Where the next character is typed: around the middle, never twice on one row in a row, so
// no row grows long over the iterations.
int HtmlScriptTypingPosition(int AMiddle, int AStep);

// The peer's typing: the script (line feeds for breaks) shown in AEdit, then one character
// per iteration typed around its middle.
void TypeIntoPlainTextEdit(benchmark::State& AState, QPlainTextEdit& AEdit);
