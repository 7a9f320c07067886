#pragma once

#include "equation/foundations/MathTypes.h"

#include <QString>
#include <QStringList>

class TMathAtom;

// An atom as the argument of a command: "{}" without an atom; an atom whose properties
// differ from the defaults writes its switches inside the braces.
QString AtomToLatexArg(TMathAtom* AAtom, TLatexCompartibleMode AMode, QStringList& ADefines,
                       QStringList& APackages);
