#pragma once

#include "gfx/TCustomImageList.h"

#include <QMap>
#include <QString>

// An image list whose images are registered and found by name. Names compare without
// regard to case; a name keeps the first image registered under it, and one image may
// carry several names.
class TQZDataImageList : public TCustomImageList
{
public:
    using TCustomImageList::TCustomImageList;

    // AName may hold several names joined by ";". A name already registered answers its
    // image and adds nothing; a null image answers -1.
    int RegisterAlphaImage(const QString& AName, const QImage& AImage);
    int RegisterImageListImage(const QString& AName, const TCustomImageList& AImagelist, int AIndex);

    int IndexOfName(const QString& AName) const;
    // The first name in sorted order that the image carries, or empty.
    QString NameOfIndex(int AIndex) const;

private:
    void RegisterNames(const QString& AName, int AIndex);

    // Keyed by the case-folded name, which keeps them sorted as the list compares them.
    QMap<QString, std::pair<QString, int>> FImageNames;
};
