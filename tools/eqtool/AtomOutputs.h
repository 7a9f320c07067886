#pragma once

#include "equation/foundations/EquationLayoutInfo.h"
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

// The bytes the atom stream holds for AAtom: the record or the atom's own data.
QByteArray StoredAtomBytes(const TMathAtom& AAtom, TAtomStoreScope AScope);

// Prints AAtom in AForm (one of AtomOutputForms); the exit code.
int WriteAtomOutput(TMathAtom& AAtom, const QString& AForm, TAtomStoreScope AScope, QTextStream& out,
                    QTextStream& err);

// The laid-out boxes as JSON, with the font options' font, size and resolution; a list lays
// out as an equation's top row, breaking lines at AMaxWidth pixels (0: no limit) and listing
// its items. The exit code.
int WriteAtomLayout(TMathAtom& AAtom, int AMaxWidth, QTextStream& out, QTextStream& err);

// The font options' font and size; false with a message when the font has no math table.
bool OptionLayoutProperties(TEquationProperties& AProperties, QTextStream& err);
// A layout context at the font options' resolution, without a painter.
TEquationLayoutInfo OptionLayoutInfo(TEquationProperties& AProperties);
