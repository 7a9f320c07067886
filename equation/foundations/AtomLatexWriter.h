#pragma once

#include "equation/foundations/MathTypes.h"

#include <QString>
#include <QStringList>

class TMathAtom;

// Whether AAtom is a list that writes its own alignment inside its group, where the command
// reads back as the alignment of the list being built: every list but a matrix cell, whose
// alignment the matrix writes.
bool ListWritesOwnAlign(const TMathAtom& AAtom);

// An atom as the argument of a command: "{}" without an atom; an atom whose properties
// differ from the defaults writes its switches inside the braces.
QString AtomToLatexArg(TMathAtom* AAtom, TLatexCompartibleMode AMode, QStringList& ADefines,
                       QStringList& APackages);
