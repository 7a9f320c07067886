#pragma once

#include <functional>

class TPicture;
namespace delphi {
class TStream;
} // namespace delphi

// Puts the preview picture of a Vistrel graphic package read from the stream into the
// picture and answers success. The package reader lives above this library; the topic
// documents' start-up installs it. Unset, no package loads.
using TQZReadVistrelPackageHook = std::function<bool(delphi::TStream& AStream, TPicture& APicture)>;
extern TQZReadVistrelPackageHook QZReadVistrelPackageHook;
