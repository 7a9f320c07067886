#pragma once

#include "equation/syntax/MathEquation.h"

#include <QStringList>
#include <QTextStream>

// The forms of --text with native as the equation's own text, written as the native syntax
// the writer gives, bitmap, and qemm as the bytes of the native stream.
QStringList EquationOutputForms();

// Prints AEquation in AForm: the forms the equation writes itself through it, the document
// forms of a single line (classic-body, layout, lines) through its document. The exit code.
int WriteEquationOutput(TMathEquation& AEquation, const QString& AForm, int AGap, QTextStream& out,
                        QTextStream& err);
