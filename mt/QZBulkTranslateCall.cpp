/*
 * Builds a bulk translation callback for the DeepL connector. The options and an optional local
 * glossary are captured once. Each call runs TranslateWithLocalGlossary with the connector as its
 * translate step, then copies the result into a bulk reply. On failure, the reply's error text
 * gets a detail appended.
 */
#include "mt/QZBulkTranslateCall.h"

#include "core/json/JSONObject.h"
#include "mt/QZDeepLConnector.h"
#include "mt/QZTranslationRecipe.h"

namespace {

TQZTranslateReply DeepLConnectorReply(const IJSONObject& AConfig, const QString& AText,
                                      const TQZTranslateOptions& AOptions)
{
    QString debugString;
    const IJSONObject reply = TQZDeepLConnector::QZTranslate(
        AConfig, AText, AOptions.SourceLanguage, AOptions.DestLanguage, AOptions.UseXMLTags,
        AOptions.IgnoreTags, AOptions.NonSplittingTags, AOptions.GlossaryID, debugString);
    // The JSON reply's success, code, text and message fields map one to one onto the reply, in
    // that order.
    return TQZTranslateReply{reply->GetB(QStringLiteral("success")), int(reply->GetI(QStringLiteral("code"))),
                             reply->GetS(QStringLiteral("text")), reply->GetS(QStringLiteral("message"))};
}

// What a failure adds to "Translation failed": the service's message, or when it sent none
// (an error page, an empty body) at least its status, so the user can tell one cause from another.
QString FailureDetail(const TQZTranslationResult& AResult)
{
    const QString message = ServiceMessage(AResult);
    // A code of zero or below has no status worth showing, so an empty message then stays empty;
    // code 503 with no message gives "Error 503".
    if (!message.isEmpty() || AResult.Code <= 0)
        return message;
    return QStringLiteral("Error %1").arg(AResult.Code);
}

} // namespace

TBulkTranslateCall DeepLBulkTranslateCall(const IJSONObject& AConfig, const QString& ASourceLanguage,
                                          const QString& ADestLanguage, const QString& AGlossaryID,
                                          const std::optional<TLocalGlossary>& ALocalGlossary)
{
    TQZTranslateOptions options;
    options.SourceLanguage = ASourceLanguage;
    options.DestLanguage = ADestLanguage;
    options.GlossaryID = AGlossaryID;
    // Everything is captured by value, so the callback outlives its arguments; a missing glossary
    // becomes an empty one.
    return [AConfig, options, glossary = ALocalGlossary.value_or(TLocalGlossary())](const QString& ASource,
                                                                                    bool AIsXML) {
        const TQZTranslationResult result =
            TranslateWithLocalGlossary(ASource, AIsXML, options, glossary,
                                       [&AConfig](const QString& AText, const TQZTranslateOptions& AOptions) {
                                           return DeepLConnectorReply(AConfig, AText, AOptions);
                                       });
        TBulkTranslateReply reply;
        reply.Success = result.Success;
        reply.Code = result.Code;
        reply.Text = result.Text;
        if (!result.Success) {
            const QString detail = FailureDetail(result);
            // For example, "Translation failed" and the detail "Error 503" join into "Translation
            // failed: Error 503"; with no detail, the error stands alone.
            reply.Error = detail.isEmpty() ? result.Error : result.Error + QStringLiteral(": ") + detail;
        }
        return reply;
    };
}
