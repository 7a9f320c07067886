#pragma once

#include <QString>

namespace rv {
class TCustomRVData;
}

// 1 for an item without text of its own (style number below 0), else its text's length.
int ItemTextLength(const rv::TCustomRVData& RVData, int Index);

// Texts of keyword and anchor fields, line by line (CR ends a line, LF is dropped), the
// lines joined again with CR LF.
// Each line from its last tab on, the tab kept; a line without a tab stays whole.
QString KeepTextFromLastTab(const QString& Text);
// An indented outline as one line per child: the parent, the separator and the child.
// Lines are trimmed and empty ones dropped; an indented line follows the last unindented one.
QString JoinIndentedLines(const QString& Text, const QString& Separator = QStringLiteral("\t"));
