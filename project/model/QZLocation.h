#pragma once

#include <QString>

// A location is "media type::path"; without "::" (or nothing before it) the
// media type is "FILE" and the whole location is the path. References into
// merged child projects ("child::title") split the same way.
QString LocationMediaType(const QString& ALocation);
QString LocationPath(const QString& ALocation);
