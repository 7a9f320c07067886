#pragma once

#include "mt/QZRestConnector.h"

#include <QString>

namespace delphi {
class TStream;
class TStrings;
} // namespace delphi

// The service's two API hosts; accounts on the free plan (keys ending in ":fx") use the second.
inline constexpr char16_t kDeepLStandardBaseURL[] = u"https://api.deepl.com";
inline constexpr char16_t kDeepLFreeBaseURL[] = u"https://api-free.deepl.com";

// Version 2 of the DeepL translation API: translating a text and the glossaries kept on the
// service. Every operation answers with a small result object that carries "success" and
// "code" (0 on success; the HTTP status, or 501 when the request raised), and on failure
// "message" and "reason".
class TQZDeepLConnector : public TQZRestConnector
{
public:
    TQZDeepLConnector() = default;

    const QString& DeepL_APIKey() const { return FDeepL_APIKey; }
    void SetDeepL_APIKey(const QString& AValue) { FDeepL_APIKey = AValue; }

    // Reads "apikey" and "baseurl"; an empty base address means the standard host.
    void Init(const IJSONObject& AConfig);

    IJSONObject Translate(const QString& AText, const QString& ASourceLanguage, const QString& ADestLanguage,
                          bool AUseXMLTags, const QString& AIgnoreTags, const QString& ANonSplittingTags,
                          const QString& AGlossaryID, QString& DebugString);
    // A connector for this one call: Init with AConfig, then Translate.
    static IJSONObject QZTranslate(const IJSONObject& AConfig, const QString& AText,
                                   const QString& ASourceLanguage, const QString& ADestLanguage,
                                   bool AUseXMLTags, const QString& AIgnoreTags,
                                   const QString& ANonSplittingTags, const QString& AGlossaryID,
                                   QString& DebugString);

    // Sends the key as "Authorization" header from now on; every glossary call does this first.
    void GlossaryInit();
    // "text" holds one line "SOURCE 🡒 TARGET" per supported pair, lines joined by CR LF.
    IJSONObject GlossaryLanguagePairs();
    // The service's reply itself with "success" and "code" added.
    IJSONObject GlossaryList();
    // An empty ID fails without a request.
    IJSONObject GlossaryDelete(const QString& AGlossaryID);
    // The tab-separated entries go into AStream only when the service answers 200.
    IJSONObject GlossaryEntries(const QString& AGlossaryID, delphi::TStream& AStream);
    // AEntries holds lines "source<TAB>target"; on success the result is the new glossary.
    IJSONObject GlossaryCreate(const QString& AName, const QString& ASourceLang, const QString& ATargetLang,
                               const delphi::TStrings& AEntries);

    // UTF-8 bytes without a leading byte-order mark; every byte outside A-Z a-z 0-9 - . _ ~
    // becomes %XX.
    static QString EncodeBytes(const QString& AValue);
    // The same kept set per UTF-16 unit; any other unit becomes % and its code in hex.
    static QString EncodeChars(const QString& AValue);

private:
    IJSONObject FailureFromReply(const IJSONObject& AReply) const;

    QString FDeepL_APIKey;
};
