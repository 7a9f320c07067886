#pragma once

#include <QString>

namespace delphi {
class TStrings;
}
namespace rv {
class TCustomRVItemInfo;
}
class QObject;
class TPicture;
class TQZDataAbstractionLayer;

// A picture a topic names: the project's baggage file of that name, else the file found
// by its name part in the search path (AFileName then becomes its full path), else the
// same in the project's repository. Without a store the name is a file path. True when a
// picture was loaded; read and decoding errors only give false.
bool LoadPictureFromProject(TQZDataAbstractionLayer* ADAL, TPicture& APicture, QString& AFileName,
                            const delphi::TStrings* AList = nullptr);

// The pictures a topic item shows, loaded from the project (the topic control's
// link-picture request): a table's background, an object's current picture, a picture
// toggle's expanded and collapsed pictures. Loaded tells whether the shown picture loaded.
void LoadLinkPictures(TQZDataAbstractionLayer* ADAL, rv::TCustomRVItemInfo* AItem, bool& ALoaded,
                      const delphi::TStrings* AList = nullptr);
