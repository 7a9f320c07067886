#pragma once

#include <QString>

// The project schema as seen from a topic: "helpproject.xsd" behind one "../" for every "/"
// in the topic's path.
QString SchemaPathForTopic(const QString& ATopicPath);
