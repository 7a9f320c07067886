#pragma once

#include "mt/QZLocalGlossary.h"

#include <QString>
#include <functional>

// What a translation call is asked besides the text.
struct TQZTranslateOptions
{
    QString SourceLanguage; // empty: the service detects it
    QString DestLanguage;
    QString GlossaryID; // the service's glossary; empty: none
    bool UseXMLTags = false;
    QString IgnoreTags;
    QString NonSplittingTags;
};

// A translation call's answer: the translated text, or the failure's code and message.
struct TQZTranslateReply
{
    bool Success = false;
    int Code = 0;
    QString Text;
    QString Message;
};

using TQZTranslateCall =
    std::function<TQZTranslateReply(const QString& AText, const TQZTranslateOptions& AOptions)>;

struct TQZTranslationResult
{
    bool Success = false;
    // On failure: the service's code and message; 0 and empty when its reply could not be read.
    int Code = 0;
    QString Message;
    // "Translation failed" on failure, else empty.
    QString Error;
    // The translation without protection wrappers, ready to be stored; on failure the input.
    QString Text;
    // The converted or protected text that was sent, and the service's text as it came.
    QString SentText;
    QString ReplyText;
};

// The service's message of a failure; a reply too large comes without one and reads
// "Too much data".
QString ServiceMessage(const TQZTranslationResult& AResult);

// Translates one text the way the DeepL panel and the bulk translation both do: topic XML
// (AIsXML) with its CDATA captions turned into element text and back, plain text with its
// glossary words protected. AOptions gives the languages and the service glossary; the
// tag handling is the recipe's own.
TQZTranslationResult TranslateWithLocalGlossary(const QString& AText, bool AIsXML,
                                                const TQZTranslateOptions& AOptions,
                                                const TLocalGlossary& AGlossary,
                                                const TQZTranslateCall& ATranslate);
