/*
 * Registers images under names and finds them again. A name is checked before anything is added,
 * so registering a known name returns its existing index and adds no image. A new image is
 * appended first, and its names are then bound to the last index.
 */
#include "gfx/TQZDataImageList.h"

#include "core/QZStrUtils.h"

int TQZDataImageList::RegisterAlphaImage(const QString& AName, const QImage& AImage)
{
    const int known = IndexOfName(AName);
    if (known >= 0)
        return known;
    if (AImage.isNull())
        return -1;
    Add(AImage);
    // Count() - 1 is the slot Add just filled; each name in AName that is not yet taken is bound
    // to it.
    RegisterNames(AName, Count() - 1);
    return Count() - 1;
}

int TQZDataImageList::RegisterImageListImage(const QString& AName, const TCustomImageList& AImagelist,
                                             int AIndex)
{
    const int known = IndexOfName(AName);
    if (known >= 0)
        return known;
    // The name is checked first, so a known name never fetches from the other list.
    return RegisterAlphaImage(AName, AImagelist.Image(AIndex));
}

int TQZDataImageList::IndexOfName(const QString& AName) const
{
    const auto found = FImageNames.constFind(AName.toCaseFolded());
    return found == FImageNames.cend() ? -1 : found->second;
}

QString TQZDataImageList::NameOfIndex(int AIndex) const
{
    // The map iterates in key order, so the first hit is the image's name whose case-folded form
    // sorts first.
    for (const auto& [name, index] : FImageNames) {
        if (index == AIndex)
            return name;
    }
    return QString();
}

void TQZDataImageList::RegisterNames(const QString& AName, int AIndex)
{
    QString rest = AName;
    while (!rest.isEmpty()) {
        const QString name = CutToken(rest, QStringLiteral(";"));
        const QString key = name.toCaseFolded();
        // A taken key keeps its first image; the name itself is stored with its original case.
        if (!FImageNames.contains(key))
            FImageNames.insert(key, {name, AIndex});
    }
}
