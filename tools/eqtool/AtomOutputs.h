#pragma once

#include "equation/foundations/MathAtom.h"

#include <QStringList>
#include <QTextStream>

// What --out makes of an atom tree.
enum class TAtomStoreScope
{
    Data,   // the atom's own data, as a parent writes it after the tag
    Record, // the whole optional-atom record, as a file holds it
};

QStringList AtomOutputForms();

// Prints AAtom in AForm (one of AtomOutputForms); the exit code.
int WriteAtomOutput(TMathAtom& AAtom, const QString& AForm, TAtomStoreScope AScope, QTextStream& out,
                    QTextStream& err);

// The laid-out boxes as JSON, with the font options' font, size and resolution; the exit code.
int WriteAtomLayout(TMathAtom& AAtom, QTextStream& out, QTextStream& err);
