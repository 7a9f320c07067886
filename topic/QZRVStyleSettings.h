#pragma once

namespace rv {
class TRVStyle;
}

// Gives a scratch document the styles and settings of another: the text, paragraph and
// list styles whole, and the colours and options editors share. Hooks stay.
void CopyRVStyleSettings(const rv::TRVStyle& Source, rv::TRVStyle& Target);
