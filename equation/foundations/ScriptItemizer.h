#pragma once

#include <QString>
#include <hb.h>

#include <vector>

// A run of text in one script, in UTF-16 code units.
struct TScriptItem
{
    int Start = 0;
    int Length = 0;
    hb_script_t Script = HB_SCRIPT_COMMON;
    hb_direction_t Direction = HB_DIRECTION_LTR;
};

// Splits a text into runs of one script. Common and inherited characters (digits,
// operators, combining marks) join the run before them, or at the start the run after
// them; a text of them alone is one common run. Lone surrogates count as common.
std::vector<TScriptItem> ItemizeScripts(const QString& AText);
