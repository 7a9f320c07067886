#pragma once

#include <QString>
#include <functional>

namespace rv {
class TCustomRVItemInfo;
}
class TPicture;

// Loads one picture file, by the name the item keeps, into a picture; true when it loaded.
using TQZPictureFileLoader = std::function<bool(const QString& AFileName, TPicture& APicture)>;

// The pictures an item shows, each through the loader: a table's background picture (an
// empty one when it does not load); an object's current picture; a toggle shown as a
// picture: its expanded picture unless it names the collapsed file, then its collapsed
// one, which becomes the shown "*DEFAULT". Loaded tells whether the picture that shows
// was loaded; any other item leaves it as it was.
void LoadItemPictures(rv::TCustomRVItemInfo* AItem, const TQZPictureFileLoader& ALoad, bool& ALoaded);
