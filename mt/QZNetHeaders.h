#pragma once

#include <QString>
#include <vector>

class TJSONRttiType;

struct TNameValuePair
{
    QString Name;
    QString Value;

    QString HeaderString() const { return Name + QStringLiteral(": ") + Value; }
    // Headers that carry credentials; their values never appear in a JSON dump.
    bool IsCredential() const;

    static const TJSONRttiType* JsonType();
};

using TNetHeaders = std::vector<TNameValuePair>;

// Sets a header by name (letter case ignored): replaces the first entry of that name, or appends.
void SetNetHeader(TNetHeaders& AHeaders, const TNameValuePair& AHeader);
