/*
 * Splits a location at its first "::" into a media type and a path.
 */
#include "project/model/QZLocation.h"

namespace {

const QString kSeparator = QStringLiteral("::");

} // namespace

QString LocationMediaType(const QString& ALocation)
{
    const qsizetype separator = ALocation.indexOf(kSeparator);
    // An empty prefix, as in "::x", still yields "FILE", while LocationPath drops the separator
    // and returns "x".
    return separator <= 0 ? QStringLiteral("FILE") : ALocation.left(separator);
}

QString LocationPath(const QString& ALocation)
{
    const qsizetype separator = ALocation.indexOf(kSeparator);
    return separator < 0 ? ALocation : ALocation.mid(separator + kSeparator.size());
}
