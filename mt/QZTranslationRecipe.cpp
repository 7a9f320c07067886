/*
 * Sends one text through a translation call with the local glossary's words protected, and packs
 * the outcome into a TQZTranslationResult. XML input has its caption CDATA converted to element
 * text, is sent with tag handling, and is converted back. Plain text is preprocessed, has glossary
 * words wrapped in protect tags, and is escaped only when tag handling is on. Both paths strip the
 * protect tags from the reply and report the sent text and the raw reply beside the result.
 */
#include "mt/QZTranslationRecipe.h"

#include "mt/QZProtectedWords.h"
#include "mt/QZXMLCaptionCDataConverter.h"

#include <optional>

namespace {

const QString kTranslationFailed = QStringLiteral("Translation failed");
const QString kXMLIgnoreTags = QStringLiteral("equation,embedded-image,embedded-object,qzprtct");
const QString kXMLNonSplittingTags = QStringLiteral("text,link,image,tab,variable,snippet,toggle,qzprtct");

// On failure the input comes back as Text, so a caller that stores Text keeps the original.
TQZTranslationResult translationFailed(const QString& input, const QString& sent)
{
    TQZTranslationResult result;
    result.Error = kTranslationFailed;
    result.Text = input;
    result.SentText = sent;
    return result;
}

TQZTranslationResult serviceFailed(const QString& input, const QString& sent, const TQZTranslateReply& reply)
{
    TQZTranslationResult result = translationFailed(input, sent);
    result.Code = reply.Code;
    result.Message = reply.Message;
    result.ReplyText = reply.Text;
    return result;
}

TQZTranslationResult translationDone(const QString& sent, const TQZTranslateReply& reply, const QString& text)
{
    TQZTranslationResult result;
    result.Success = true;
    result.Text = text;
    result.SentText = sent;
    result.ReplyText = reply.Text;
    return result;
}

TQZTranslationResult translateXML(const QString& AText, TQZTranslateOptions options,
                                  const TLocalGlossary& glossary, const TQZTranslateCall& translate)
{
    const std::optional<QString> sent =
        TQZXMLCaptionCDataConverter::ConvertCaption(AText, pdCDataToCaption, glossary);
    // Malformed input is never sent; the result has an empty sent text and code 0.
    if (!sent)
        return translationFailed(AText, QString());
    // The options are taken by value, so these tag settings override the caller's without changing
    // them.
    options.UseXMLTags = true;
    options.IgnoreTags = kXMLIgnoreTags;
    options.NonSplittingTags = kXMLNonSplittingTags;
    const TQZTranslateReply reply = translate(*sent, options);
    if (!reply.Success)
        return serviceFailed(AText, *sent, reply);
    // A reply that is no longer well-formed would come back half converted.
    const std::optional<QString> back =
        TQZXMLCaptionCDataConverter::ConvertCaption(reply.Text, pdCaptionToCData, glossary);
    // A reply that cannot be converted back is reported with code 0 and an empty message, but its
    // text is kept as ReplyText.
    if (!back)
        return serviceFailed(AText, *sent, TQZTranslateReply{false, 0, reply.Text, QString()});
    return translationDone(*sent, reply, RemoveProtectTags(PostprocessTranslationText(*back, true)));
}

TQZTranslationResult translatePlain(const QString& AText, TQZTranslateOptions options,
                                    const TLocalGlossary& glossary, const TQZTranslateCall& translate)
{
    const QString prepared = PreprocessTranslationText(AText);
    const QString protectedText = ProtectGlossaryWords(prepared, glossary);
    // Tag handling is on only when protection added wrappers, detected as a change in length; text
    // with no glossary hits goes as plain text.
    options.UseXMLTags = protectedText.size() != prepared.size();
    options.IgnoreTags = kProtectTagName;
    options.NonSplittingTags = kProtectTagName;
    // With tag handling on the service reads XML: "a & b" beside a protected word must be escaped.
    const QString sent = options.UseXMLTags ? EscapeProtectedText(protectedText) : protectedText;
    const TQZTranslateReply reply = translate(sent, options);
    if (!reply.Success)
        return serviceFailed(AText, sent, reply);
    const QString text = RemoveProtectTags(PostprocessTranslationText(reply.Text, false));
    // Unescaping mirrors the escaping done before sending and happens only when it was done.
    return translationDone(sent, reply, options.UseXMLTags ? UnescapeXmlText(text) : text);
}

} // namespace

TQZTranslationResult TranslateWithLocalGlossary(const QString& AText, bool AIsXML,
                                                const TQZTranslateOptions& AOptions,
                                                const TLocalGlossary& AGlossary,
                                                const TQZTranslateCall& ATranslate)
{
    return AIsXML ? translateXML(AText, AOptions, AGlossary, ATranslate)
                  : translatePlain(AText, AOptions, AGlossary, ATranslate);
}

QString ServiceMessage(const TQZTranslationResult& AResult)
{
    // A 413 with no message reads "Too much data"; a message, when present, always wins, so code
    // 413 with "limit" gives "limit".
    return AResult.Message.isEmpty() && AResult.Code == 413 ? QStringLiteral("Too much data")
                                                            : AResult.Message;
}
