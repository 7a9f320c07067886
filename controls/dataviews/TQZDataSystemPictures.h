#pragma once

#include "gfx/TQZGDIPPicture.h"

#include <QImage>

// The pictures the data-system views draw with, read once from the program's pictures
// for the screen's size classes.
struct TQZDataSystemPictures
{
    TQZGDIPPicture SelectionBar;
    TQZGDIPPicture HotBar;
    // Square cells; the group header and reversed buttons.
    TQZGDIPPicture BarButtons;
    // Square cells: open and closed, for nodes that keep their parent's level.
    TQZGDIPPicture TreeButtons;
    TQZGDIPPicture MarkButton;
    // The expand and collapse glyphs of other nodes with children.
    QImage ExpandGlyph;
    QImage CollapseGlyph;

    // Cell AIndex of a strip of square cells as high as the picture.
    static QRect Cell(const TQZGDIPPicture& APicture, int AIndex);
};

const TQZDataSystemPictures& DataSystemPictures();
