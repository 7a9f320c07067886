/*
 * Builds form-encoded requests for the DeepL v2 API, sends them through the REST connector base
 * class and folds every reply into a result object that starts out as a failure and is marked
 * successful only once the expected reply shape or status is seen. Init must run before Translate
 * so that the key and base address are set, while the glossary calls send the key as a header
 * through GlossaryInit instead. A raised exception becomes code 501 with reason "exception". A
 * reply without its expected array becomes the last HTTP status, with the service's message and
 * the transport's last result as reason.
 */
#include "mt/QZDeepLConnector.h"

#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "core/delphi/StringList.h"
#include "core/json/JSONArray.h"
#include "core/json/JSONObject.h"

namespace {

// The RFC 3986 unreserved set; EncodeChars keeps these units as they are and percent-encodes every
// other one.
bool IsDeepLUnreservedChar(char16_t AChar)
{
    return (AChar >= u'A' && AChar <= u'Z') || (AChar >= u'a' && AChar <= u'z') ||
           (AChar >= u'0' && AChar <= u'9') || AChar == u'-' || AChar == u'.' || AChar == u'_' ||
           AChar == u'~';
}

// Callers then either add code, message and reason or call MarkDeepLSuccess; a result that gets
// neither still reads as a failure.
IJSONObject NewDeepLResult()
{
    IJSONObject result = NewJSONObject();
    result->PutB(QStringLiteral("success"), false);
    return result;
}

// Success always forces code 0, overwriting any status that was put before.
void MarkDeepLSuccess(const IJSONObject& AResult)
{
    AResult->PutB(QStringLiteral("success"), true);
    AResult->PutI(QStringLiteral("code"), 0);
}

// Used whenever the request raised before a reply could be judged; message carries the exception
// text.
IJSONObject DeepLExceptionResult(const EQZException& AError)
{
    IJSONObject result = NewDeepLResult();
    result->PutI(QStringLiteral("code"), 501);
    result->PutS(QStringLiteral("message"), AError.Message());
    result->PutS(QStringLiteral("reason"), QStringLiteral("exception"));
    return result;
}

// A reply that could not be parsed reads as an empty object.
IJSONObject DeepLReplyOrEmpty(const IJSONObject& AReply)
{
    // Lets callers call GetS or AsJSON on the reply without checking it for null first.
    return AReply ? AReply : NewJSONObject();
}

// Null when the reply is missing or not an object, or when the member is absent or not an array;
// every caller treats null as the failure case.
const TJSONArray* DeepLArrayMember(const IJSONObject& AReply, const QString& AName)
{
    if (!AReply || !AReply->IsObject())
        return nullptr;
    const IJSONObject member = AReply->GetO(AName);
    return member && member->IsArray() ? member->AsArray() : nullptr;
}

} // namespace

// AConfig is dereferenced directly and must not be null. kDeepLFreeBaseURL is never chosen here;
// it applies only when "baseurl" names it.
void TQZDeepLConnector::Init(const IJSONObject& AConfig)
{
    FDeepL_APIKey = AConfig->GetS(QStringLiteral("apikey"));
    const QString baseUrl = AConfig->GetS(QStringLiteral("baseurl"));
    SetBaseURL(baseUrl.isEmpty() ? QStringView(kDeepLStandardBaseURL).toString() : baseUrl);
}

QString TQZDeepLConnector::EncodeBytes(const QString& AValue)
{
    QByteArray bytes = AValue.toUtf8();
    // Without this step a leading byte-order mark would be sent as %EF%BB%BF ahead of the text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Qt keeps exactly the unreserved A-Z a-z 0-9 - . _ ~ and writes upper-case hex.
    return QString::fromLatin1(bytes.toPercentEncoding());
}

QString TQZDeepLConnector::EncodeChars(const QString& AValue)
{
    QString encoded;
    // Works per UTF-16 unit rather than per UTF-8 byte, padding to at least two hex digits: a tab
    // (U+0009) gives "%09", U+00E9 gives "%E9" and U+20AC gives "%20AC".
    for (const QChar ch : AValue) {
        if (IsDeepLUnreservedChar(ch.unicode()))
            encoded += ch;
        else
            encoded += u'%' + QString::number(ch.unicode(), 16).toUpper().rightJustified(2, u'0');
    }
    return encoded;
}

// Used when a reply lacks its expected array: code is the HTTP status of the last request, message
// is the service's "message" (empty when the reply did not parse) and reason is the transport's
// LastResult.
IJSONObject TQZDeepLConnector::FailureFromReply(const IJSONObject& AReply) const
{
    IJSONObject result = NewDeepLResult();
    result->PutI(QStringLiteral("code"), LastStatusCode());
    result->PutS(QStringLiteral("message"), DeepLReplyOrEmpty(AReply)->GetS(QStringLiteral("message")));
    result->PutS(QStringLiteral("reason"), LastResult());
    return result;
}

IJSONObject TQZDeepLConnector::Translate(const QString& AText, const QString& ASourceLanguage,
                                         const QString& ADestLanguage, bool AUseXMLTags,
                                         const QString& AIgnoreTags, const QString& ANonSplittingTags,
                                         const QString& AGlossaryID, QString& DebugString)
{
    // The text is encoded byte by byte as UTF-8 and the language codes unit by unit; the key and
    // the tag and glossary values are appended as given.
    QString form = QStringLiteral("auth_key=") + FDeepL_APIKey;
    form += QStringLiteral("&text=") + EncodeBytes(AText);
    if (!ASourceLanguage.isEmpty())
        form += QStringLiteral("&source_lang=") + EncodeChars(ASourceLanguage);
    form += QStringLiteral("&target_lang=") + EncodeChars(ADestLanguage);
    if (AUseXMLTags)
        form += QStringLiteral("&tag_handling=xml");
    if (!AIgnoreTags.isEmpty())
        form += QStringLiteral("&ignore_tags=") + AIgnoreTags;
    if (!ANonSplittingTags.isEmpty())
        form += QStringLiteral("&non_splitting_tags=") + ANonSplittingTags;
    if (!AGlossaryID.isEmpty())
        form += QStringLiteral("&glossary_id=") + AGlossaryID;

    IJSONObject reply;
    // DebugString is filled on both the success path and the exception path, so the caller sees
    // the exchange even when the request raised.
    try {
        SetContentType(QStringLiteral("application/x-www-form-urlencoded"));
        delphi::TStringList lines;
        lines.Add(form);
        reply = RetrieveContent(QStringLiteral("/v2/translate"), &lines, QStringConverter::Utf8);
        DebugString = GetDebugString();
    } catch (const EQZException& error) {
        DebugString = GetDebugString();
        return DeepLExceptionResult(error);
    }

    // A reply that parsed but has no "translations" array, such as an error body, is returned as a
    // failure carrying the status.
    const TJSONArray* translations = DeepLArrayMember(reply, QStringLiteral("translations"));
    if (!translations)
        return FailureFromReply(reply);
    QString text;
    // Parts are joined with one space, and the space is skipped when either side is empty:
    // "Hallo", "" and "Welt" give "Hallo Welt". Items that are not objects count as empty parts.
    for (int i = 0; i < translations->Length(); ++i) {
        const IJSONObject item = translations->At(i);
        const QString part = item && item->IsObject() ? item->GetS(QStringLiteral("text")) : QString();
        if (!text.isEmpty() && !part.isEmpty())
            text += u' ';
        text += part;
    }
    IJSONObject result = NewDeepLResult();
    MarkDeepLSuccess(result);
    result->PutS(QStringLiteral("text"), text);
    return result;
}

// A new connector is built for each call; the result and DebugString are those of Translate.
IJSONObject TQZDeepLConnector::QZTranslate(const IJSONObject& AConfig, const QString& AText,
                                           const QString& ASourceLanguage, const QString& ADestLanguage,
                                           bool AUseXMLTags, const QString& AIgnoreTags,
                                           const QString& ANonSplittingTags, const QString& AGlossaryID,
                                           QString& DebugString)
{
    TQZDeepLConnector connector;
    connector.Init(AConfig);
    return connector.Translate(AText, ASourceLanguage, ADestLanguage, AUseXMLTags, AIgnoreTags,
                               ANonSplittingTags, AGlossaryID, DebugString);
}

// The key is read when this runs, so SetDeepL_APIKey or Init must come first. Each glossary method
// calls this itself.
void TQZDeepLConnector::GlossaryInit()
{
    AddCustomHeader({QStringLiteral("Authorization"), QStringLiteral("DeepL-Auth-Key ") + FDeepL_APIKey});
}

IJSONObject TQZDeepLConnector::GlossaryLanguagePairs()
{
    GlossaryInit();
    IJSONObject reply;
    try {
        reply = RetrieveContent(QStringLiteral("/v2/glossary-language-pairs"));
    } catch (const EQZException& error) {
        return DeepLExceptionResult(error);
    }
    const TJSONArray* pairs = DeepLArrayMember(reply, QStringLiteral("supported_languages"));
    if (!pairs)
        return FailureFromReply(reply);
    QStringList lines;
    // Items that are not objects are skipped. The joined text is upper-cased as a whole, so the
    // pair "de" and "en" reads "DE 🡒 EN".
    for (int i = 0; i < pairs->Length(); ++i) {
        const IJSONObject pair = pairs->At(i);
        if (!pair || !pair->IsObject())
            continue;
        lines.append(pair->GetS(QStringLiteral("source_lang")) + QStringLiteral(" \U0001F852 ") +
                     pair->GetS(QStringLiteral("target_lang")));
    }
    IJSONObject result = NewDeepLResult();
    MarkDeepLSuccess(result);
    result->PutS(QStringLiteral("text"), lines.join(QStringLiteral("\r\n")).toUpper());
    return result;
}

IJSONObject TQZDeepLConnector::GlossaryList()
{
    GlossaryInit();
    IJSONObject reply;
    try {
        reply = RetrieveContent(QStringLiteral("/v2/glossaries"));
    } catch (const EQZException& error) {
        return DeepLExceptionResult(error);
    }
    // Only the presence of the "glossaries" array is checked; the service's own members are kept
    // alongside "success" and "code".
    if (!DeepLArrayMember(reply, QStringLiteral("glossaries")))
        return FailureFromReply(reply);
    MarkDeepLSuccess(reply);
    return reply;
}

IJSONObject TQZDeepLConnector::GlossaryDelete(const QString& AGlossaryID)
{
    IJSONObject result = NewDeepLResult();
    // No request is sent. Code 0 with success false tells this local refusal apart from an HTTP
    // failure only through its message.
    if (AGlossaryID.isEmpty()) {
        result->PutI(QStringLiteral("code"), 0);
        result->PutS(QStringLiteral("message"), QStringLiteral("No glossary ID"));
        result->PutS(QStringLiteral("reason"), QString());
        return result;
    }
    GlossaryInit();
    IJSONObject reply;
    try {
        reply = DeleteContent(QStringLiteral("/v2/glossaries/") + AGlossaryID);
    } catch (const EQZException& error) {
        return DeepLExceptionResult(error);
    }
    // Status 0 means no reply arrived, which is no proof that the glossary is gone.
    const int status = LastStatusCode();
    // Both 200 and 204 count as deleted. Any other status, 0 included, is reported with the raw
    // reply as JSON text in message.
    if (status == 200 || status == 204) {
        MarkDeepLSuccess(result);
        return result;
    }
    result->PutI(QStringLiteral("code"), status);
    result->PutS(QStringLiteral("message"), DeepLReplyOrEmpty(reply)->AsJSON());
    result->PutS(QStringLiteral("reason"), LastResult());
    return result;
}

IJSONObject TQZDeepLConnector::GlossaryEntries(const QString& AGlossaryID, delphi::TStream& AStream)
{
    GlossaryInit();
    // Buffering the body here is what lets a failing status leave AStream untouched.
    delphi::TMemoryStream received;
    try {
        RetrieveContent(QStringLiteral("/v2/glossaries/") + AGlossaryID + QStringLiteral("/entries"),
                        received);
    } catch (const EQZException& error) {
        return DeepLExceptionResult(error);
    }
    IJSONObject result = NewDeepLResult();
    // Only a 200 carries entries; an error body must never be taken for them.
    if (LastStatusCode() != 200) {
        // Only a body that starts with "{" is parsed for the service's message; any other body
        // leaves message empty. The raw body always goes into reason.
        const QString body = QString::fromUtf8(received.Memory());
        result->PutI(QStringLiteral("code"), LastStatusCode());
        result->PutS(QStringLiteral("message"),
                     body.startsWith(u'{')
                         ? DeepLReplyOrEmpty(ParseJSON(body))->GetS(QStringLiteral("message"))
                         : QString());
        result->PutS(QStringLiteral("reason"), body);
        return result;
    }
    AStream.WriteBuffer(received.Memory());
    MarkDeepLSuccess(result);
    return result;
}

IJSONObject TQZDeepLConnector::GlossaryCreate(const QString& AName, const QString& ASourceLang,
                                              const QString& ATargetLang, const delphi::TStrings& AEntries)
{
    GlossaryInit();
    QString entries;
    // Every line, including the last, gets CR LF; an empty AEntries sends an empty entries field.
    for (int i = 0; i < AEntries.GetCount(); ++i)
        entries += AEntries.Get(i) + QStringLiteral("\r\n");
    // Name and entries are byte-encoded, so a tab becomes %09 and CR LF becomes %0D%0A; the
    // language codes go through EncodeChars.
    const QString form = QStringLiteral("name=") + EncodeBytes(AName) + QStringLiteral("&source_lang=") +
                         EncodeChars(ASourceLang) + QStringLiteral("&target_lang=") +
                         EncodeChars(ATargetLang) + QStringLiteral("&entries_format=tsv&entries=") +
                         EncodeBytes(entries);
    IJSONObject reply;
    try {
        SetContentType(QStringLiteral("application/x-www-form-urlencoded"));
        delphi::TStringList lines;
        lines.Add(form);
        reply = RetrieveContent(QStringLiteral("/v2/glossaries"), &lines, QStringConverter::Utf8);
    } catch (const EQZException& error) {
        return DeepLExceptionResult(error);
    }
    const int status = LastStatusCode();
    // Success needs a parsed object and a status of 200 or 201. Unlike the other failures, reason
    // here holds the service's "detail" and not the transport's LastResult.
    if (!reply || !reply->IsObject() || (status != 200 && status != 201)) {
        const IJSONObject body = DeepLReplyOrEmpty(reply);
        IJSONObject result = NewDeepLResult();
        result->PutI(QStringLiteral("code"), status);
        result->PutS(QStringLiteral("message"), body->GetS(QStringLiteral("message")));
        result->PutS(QStringLiteral("reason"), body->GetS(QStringLiteral("detail")));
        return result;
    }
    MarkDeepLSuccess(reply);
    return reply;
}
