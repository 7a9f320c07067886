#pragma once

#include "equation/foundations/MathAtom.h"

#include <QStringList>

// The names of the small trees --demo builds in code.
QStringList AtomDemoNames();

// The tree of a demo; null for an unknown name.
TMathAtomPtr BuildAtomDemo(const QString& AName);
