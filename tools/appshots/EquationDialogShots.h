#pragma once

#include <QDir>

// The equation editor on the equation of the topic "objects" of the object dialogs' fixture:
// "equation" with the quadratic formula, "equation-gallery" with the fractions' gallery open.
bool SaveEquationDialogShots(const QDir& AOut);
