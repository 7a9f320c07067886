#pragma once

#include <QString>

// Upper-cases every code point by itself, so each character keeps its index.
// Searches that copy pieces from the original text by position rely on that;
// QString::toUpper may turn one character into several ("ß" into "SS").
QString UpperCaseKeepingPositions(const QString& text);
