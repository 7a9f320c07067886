#pragma once

#include "equation/foundations/MathFontFace.h"

class TEquationManager;

#include <QStringList>
#include <QTextStream>
#include <memory>

// The options that may stand anywhere on eqtool's command line and choose the font and
// its size for every font command.
struct EqToolFontOptions
{
    QString Font;            // a family or a font file; empty for the default math font
    int FontsizeDouble = 20; // half points
    int PixelsPerInch = 96;
};

EqToolFontOptions& FontOptions();

// Takes --font, --size and --dpi out of AArguments; false with a message on a bad value.
bool TakeFontOptions(QStringList& AArguments, QTextStream& AErr);

// The face --font names: a file when one exists at that path, else an installed family by
// exact name; without --font the default math font or its first installed substitute.
std::shared_ptr<const TMathFontFace> OpenOptionFace(QTextStream& AErr);

// The font manager of --font: a file loaded by path, else the registry's manager of the
// name; null with a message when it has no math font.
TEquationManager* OptionManager(QTextStream& err);

// The family name of --font for what names fonts by family (layouts, OMML): a file's
// installed family, else the name itself, else the default math font; null with a message
// for a file that is not installed.
QString OptionFontFamily(QTextStream& AErr);
