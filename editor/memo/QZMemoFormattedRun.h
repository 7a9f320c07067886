#pragma once

#include <QColor>
#include <QFont>

// A part of a row drawn in one font on one background: the characters RStart..REnd.
struct TFormattedRun
{
    int RStart = 1;
    int REnd = 0;
    QFont Font;
    QColor Color;
    QColor Background;
};
