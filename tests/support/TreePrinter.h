#pragma once

#include <QTextStream>

class TSessionModel;

// One line per node of a session's compare tree, in tree order: the depth as indentation,
// the kind's key, the ID and "≠" when sides 0 and 1 differ; then per side, after " | ", the
// caption in quotes (or "-" without the entry) and what the slot carries: size, time,
// builds, status, the flags T and C, " 🔒" for read-only, and "red" or "blue" for a text
// that stands out against the partner side.
void PrintCompareTree(const TSessionModel& ASession, QTextStream& AOut);
