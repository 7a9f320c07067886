#include "editor/topic/QZTopicXmlCodec.h"

namespace {

const QString kNoReader = QStringLiteral("The topic XML reader and writer are not available yet.");

} // namespace

bool ReadTopicXml(delphi::TStream&, TQZTopicDocument*, TQZTopicDocument&, TQZTopicFields&,
                  TQZDataAbstractionLayer*, QString& AError)
{
    AError = kNoReader;
    return false;
}

bool WriteTopicXml(delphi::TStream&, const TQZTopicFields&, TQZTopicDocument&, TQZTopicDocument&,
                   const QString&, delphi::TDateTime, TQZDataAbstractionLayer*, QString& AError)
{
    AError = kNoReader;
    return false;
}

QString TopicXmlOfDocument(TQZTopicDocument&, TQZDataAbstractionLayer*)
{
    return QString();
}

bool ReadTopicXmlInto(const QByteArray&, TQZTopicDocument&, TQZDataAbstractionLayer*)
{
    return false;
}

QByteArray ImportHtmlAsRVF(const QString&, TQZTopicDocument&, TQZDataAbstractionLayer*)
{
    return QByteArray();
}
