/*
 * Gives header pairs a credential check, a JSON type that masks credential values, and a
 * set-or-append by name that ignores letter case.
 */
#include "mt/QZNetHeaders.h"

#include "core/json/JSONRttiBuilder.h"
#include "core/json/JSONRttiContext.h"

bool TNameValuePair::IsCredential() const
{
    // Letter case is ignored, so "authorization" and "X-API-KEY" count as credentials too.
    for (const char* name : {"Authorization", "Proxy-Authorization", "x-api-key", "x-signature"}) {
        if (Name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

const TJSONRttiType* TNameValuePair::JsonType()
{
    using Builder = TJSONRttiBuilder<TNameValuePair>;
    // Built and registered once, on the first call. The Value accessor writes JSONSecretMask in
    // place of any credential value.
    static const TJSONRttiType* type =
        Builder(QStringLiteral("QZRestConnector"), QStringLiteral("TNameValuePair"))
            .Field(QStringLiteral("Name"), &TNameValuePair::Name)
            .Accessor<QString>(
                QStringLiteral("Value"),
                [](const TNameValuePair& pair) { return pair.IsCredential() ? JSONSecretMask : pair.Value; },
                {})
            .Register();
    return type;
}

void SetNetHeader(TNetHeaders& AHeaders, const TNameValuePair& AHeader)
{
    // Only the first match is replaced; later entries with the same name stay as they are.
    for (TNameValuePair& header : AHeaders) {
        if (header.Name.compare(AHeader.Name, Qt::CaseInsensitive) == 0) {
            header = AHeader;
            return;
        }
    }
    AHeaders.push_back(AHeader);
}
