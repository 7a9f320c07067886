#pragma once

#include <QFont>

// The font scaled to a percentage of its height; 100 and anything below 11 keep it.
QFont RelativeFont(const QFont& font, int relativeFontSize);
