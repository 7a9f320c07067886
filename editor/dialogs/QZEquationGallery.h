#pragma once

#include <QImage>
#include <QSize>
#include <QStringList>
#include <span>

// One group of the equation editor's galleries: the button that shows it, its caption,
// its picture size at 96 dpi and its templates (a "*" marks the word a template selects
// when inserted).
struct TQZEquationGalleryGroup
{
    const char* Button;
    const char* Caption;
    int Width;
    int Height;
    int Count;
    // The index of the group's first template in EquationGalleryTemplates().
    int First;
    // Structure groups follow the symbol groups in their own table.
    bool Structure;
};

// Every group, in the order the buttons show them.
std::span<const TQZEquationGalleryGroup> EquationGalleryGroups();
// The templates as written, group after group.
std::span<const char* const> EquationGalleryTemplates();
// The gallery buttons in the order the tool panel shows them.
QStringList EquationGalleryButtons();

// The template with its first "*" removed, as it is drawn and inserted.
QString EquationTemplateText(const QString& ATemplate);

// Draws the template in a transparent picture of ASize (device pixels) at APixelsPerInch,
// scaled to fit with a margin; a template that does not parse gives a null image, one whose
// symbols the math font lacks a blank picture.
QImage RenderEquationGalleryPicture(const QString& AText, QSize ASize, int APixelsPerInch);
// The same, made once per process for each text, size and resolution.
QImage EquationGalleryPicture(const QString& AText, QSize ASize, int APixelsPerInch);
// Forgets every cached picture, so that a measurement can start cold.
void ClearEquationGalleryPictures();
