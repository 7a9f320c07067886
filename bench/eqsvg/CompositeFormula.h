#pragma once

#include <QStringList>

// The formulas the SVG benchmark writes beside MathJax: 500 composites, each nested 8 deep
// as an accent over a fence around a radical of a fraction, twice, around an indexed letter.
// Accents, fences, degrees and the fraction's side vary from formula to formula.
constexpr int CompositeFormulaCount = 500;
constexpr int CompositeFormulaDepth = 8;

QStringList CompositeFormulas();
