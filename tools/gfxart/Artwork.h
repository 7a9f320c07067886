#pragma once

#include <QImage>
#include <QList>
#include <QString>

// One picture of the program's resources and the name it is kept under.
struct Artwork
{
    QString name;
    QImage image;
};

QImage transparentImage(int width, int height);

QList<Artwork> buttonSkins();
QList<Artwork> colorButtonGlyphs();
QList<Artwork> comboMarks();
QList<Artwork> topicGlyphs();
