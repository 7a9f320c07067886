#pragma once

#include <QString>

// The long formula the parser benchmarks time beside KaTeX: 2,000 terms (letters with index
// and power scripts, a parenthesised power, now and then a Greek entity) joined by binary
// operators and relations, in runs of 30 groups nested inside each other; about 20 KB.
constexpr int DeepFormulaTerms = 2000;
constexpr int DeepFormulaDepth = 30;

QString DeepFormula();
