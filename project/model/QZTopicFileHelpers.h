#pragma once

#include "core/QZSystemEnums.h"

#include <QString>
#include <memory>

class IQZProjectHost;
namespace delphi {
class TStream;
}

// The topic's stored file as a new stream that the caller owns; the first failing step's result.
TQZResultCode ReadTopicFileStream(IQZProjectHost* AStore, const QString& ATopicID,
                                  std::unique_ptr<delphi::TStream>& AStream);
// The text of the topic's "title" element; empty when the file cannot be read.
QString GetTopicFileTitle(IQZProjectHost* AStore, const QString& ATopicID);
QString ReadTopicFileTitle(IQZProjectHost* AStore, const QString& ATopicID);
