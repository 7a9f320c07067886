#pragma once

#include "equation/foundations/MathTypes.h"

#include <QString>
#include <QStringList>

// Characters, accents and named operators as linear syntax or LaTeX. Classic output
// reports the packages and preamble definitions it needs, each once.

// One character of an atom of class AClass.
QString CharToLatex(char32_t ACode, TMathAtomClass AClass, TLatexCompartibleMode AMode,
                    QStringList& APackages);
// A character without class: its entity name or its code form.
QString CodePointToLatex(char32_t ACode, TLatexCompartibleMode AMode, QStringList& APackages);
// The accent over or under ABaseText.
QString AccentToLatex(char32_t AAccent, TMathStretchType AStretch, TLatexCompartibleMode AMode,
                      QStringList& APackages, QStringList& ADefinitions, const QString& ABaseText);
QString MathOperatorToLatex(TMathOperator AOperator, TLatexCompartibleMode AMode);
