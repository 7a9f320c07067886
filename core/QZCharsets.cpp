/*
 * Forwards each character-set conversion unchanged to the platform code-page layer, so defaults
 * and results for unknown values come from there.
 */
#include "core/QZCharsets.h"

#include "platform/codepage/Charsets.h"

int CharsetIdentToValue(const QString& AIdent, int ADefault)
{
    return platform::codepage::charsetIdentToValue(AIdent, ADefault);
}

QString CharsetValueToIdent(int AValue)
{
    return platform::codepage::charsetValueToIdent(AValue);
}

int CodePageToCharset(int ACodePage)
{
    return platform::codepage::codePageToCharset(ACodePage);
}
