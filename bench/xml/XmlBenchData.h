#pragma once

#include <QByteArray>
#include <vector>

// Generated inputs: one project file of about 20 MB and 2,000 topic-sized files.
const QByteArray& projectDocument();
const std::vector<QByteArray>& topicDocuments();
