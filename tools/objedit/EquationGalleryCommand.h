#pragma once

#include <QStringList>

class QTextStream;

// objedit gallery [--render DIR]: a line per gallery group (button, caption, picture size,
// template count); --render writes each distinct picture to DIR and names the templates
// that give none.
int RunEquationGallery(const QStringList& AArguments, QTextStream& AOut, QTextStream& AErr);
