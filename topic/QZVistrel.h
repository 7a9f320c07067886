#pragma once

#include <QString>

class TPicture;
namespace delphi {
class TStream;
class TStringList;
} // namespace delphi

// The preview picture and settings of a Vistrel graphic package (a zip archive).
// Settings go to List as name=value lines ("version" first); with slides, lines
// "SLIDE1", "SLIDE2" ... carry a new QImage of each slide preview as their object, which
// the caller frees (FreeVistrelSlides), followed by "SLIDECOUNT=n". Failures give false
// and leave Picture as it was. Entries are found by their exact names and read only up
// to a size cap.
bool ReadVistrelPackageFile(const QString& FileName, TPicture* Picture, delphi::TStringList* List,
                            bool WithSlides);
bool ReadVistrelPackageStream(delphi::TStream& Stream, TPicture* Picture, delphi::TStringList* List,
                              bool WithSlides);
// Frees the slide pictures of a list that ReadVistrelPackage... filled.
void FreeVistrelSlides(delphi::TStringList& List);
