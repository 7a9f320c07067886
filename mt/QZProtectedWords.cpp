/*
 * Marks text so that machine translation leaves parts of it alone. Glossary sources are first
 * swapped for their targets, which BuildLocalGlossary already wraps in the protect tags, and then
 * the marker spans from U+2770 "%" to "%" U+2771 are wrapped in the same tags. RemoveProtectTags
 * strips the tags after translation. EscapeProtectedText and UnescapeXmlText move text into and
 * out of XML element content while keeping the tags as markup. The preprocess and postprocess
 * hooks return their input unchanged.
 */
#include "mt/QZProtectedWords.h"

#include "core/QZStrUtils.h"
#include "mt/GlossaryIndex.h"
#include "mt/QZLocalGlossary.h"
#include "project/xml/XmlEntities.h"

namespace {

constexpr char16_t kMarkerOpen = u'\u2770';
constexpr char16_t kMarkerClose = u'\u2771';
constexpr char16_t kMarkerOpenPair[] = {kMarkerOpen, u'%'};
// Characters that must follow the "%" of an opening pair for its span to be wrapped.
constexpr qsizetype kMarkerSpanMinRest = 4;

QString replaceGlossarySources(const QString& text, const TLocalGlossary& glossary,
                               const mt::GlossaryIndex& index)
{
    if (index.isEmpty())
        return text;
    const QStringView view(text);
    QString result;
    qsizetype copied = 0;
    // Scans from left to right. On a match the untouched stretch is copied, the target is appended
    // and the scan jumps past the source, so replaced text is never scanned again. result stays
    // null until the first match, which lets a text without any match be returned as it is.
    for (qsizetype at = 0; at < view.size();) {
        const mt::GlossaryIndex::Match match = index.matchAt(view, at);
        if (match.source < 0) {
            ++at;
            continue;
        }
        if (result.isNull())
            result.reserve(text.size() + text.size() / 4);
        result.append(view.sliced(copied, at - copied));
        result.append(glossary.Targets[match.source]);
        at += match.length;
        copied = at;
    }
    if (result.isNull())
        return text;
    result.append(view.sliced(copied));
    return result;
}

QString wrapMarkerSpans(const QString& text)
{
    if (!text.contains(QStringView(kMarkerOpenPair, 2)))
        return text;
    const QStringView view(text);
    QString result;
    result.reserve(text.size() + text.size() / 4);
    bool inside = false;
    qsizetype copied = 0;
    // An opening needs U+2770 directly followed by "%", no span already open and at least four
    // characters after the "%": in U+2770 "%abcd%" U+2771, four characters follow the first "%",
    // so the span is wrapped. A closing U+2771 counts only inside a span and right after a "%".
    // Any other marker is copied unchanged.
    for (qsizetype at = 0; at < view.size(); ++at) {
        const char16_t c = view[at].unicode();
        if (c != kMarkerOpen && c != kMarkerClose)
            continue;
        result.append(view.sliced(copied, at - copied));
        copied = at + 1;
        if (c == kMarkerOpen && !inside && at + 1 < view.size() && view[at + 1] == u'%' &&
            view.size() - (at + 2) >= kMarkerSpanMinRest) {
            result.append(kProtectOpenTag);
            result.append(QChar(c));
            inside = true;
        } else if (c == kMarkerClose && inside && at > 0 && view[at - 1] == u'%') {
            result.append(QChar(c));
            result.append(kProtectCloseTag);
            inside = false;
        } else {
            result.append(QChar(c));
        }
    }
    result.append(view.sliced(copied));
    return result;
}

} // namespace

QString PreprocessTranslationText(const QString& AText)
{
    return AText;
}

QString PostprocessTranslationText(const QString& AText, bool)
{
    return AText;
}

QString ProtectGlossaryWords(const QString& AText, const TLocalGlossary& AGlossary)
{
    return ProtectGlossaryWords(AText, AGlossary, mt::GlossaryIndex(AGlossary));
}

QString ProtectGlossaryWords(const QString& AText, const TLocalGlossary& AGlossary,
                             const mt::GlossaryIndex& AIndex)
{
    return wrapMarkerSpans(replaceGlossarySources(AText, AGlossary, AIndex));
}

QString RemoveProtectTags(const QString& AText)
{
    return MultiReplace(AText, {kProtectOpenTag, kProtectCloseTag}, {QString(), QString()}, true);
}

QString EscapeProtectedText(QStringView AText)
{
    QString result;
    result.reserve(AText.size() + AText.size() / 8);
    for (qsizetype at = 0; at < AText.size(); ++at) {
        const QChar c = AText[at];
        // A "<" that starts either protect tag is copied together with the whole tag; every other
        // "<" is escaped.
        if (c == u'<') {
            const QStringView rest = AText.sliced(at);
            const QLatin1StringView tag = rest.startsWith(kProtectOpenTag)    ? kProtectOpenTag
                                          : rest.startsWith(kProtectCloseTag) ? kProtectCloseTag
                                                                              : QLatin1StringView();
            if (!tag.isEmpty()) {
                result.append(tag);
                // One less than the tag length, because the loop adds one: for "<qzprtct>" (9
                // characters) the index moves 8 here and 1 more in the loop.
                at += tag.size() - 1;
            } else {
                result.append(QLatin1StringView("&lt;"));
            }
        } else if (c == u'>') {
            result.append(QLatin1StringView("&gt;"));
        } else if (c == u'&') {
            result.append(QLatin1StringView("&amp;"));
        } else {
            result.append(c);
        }
    }
    return result;
}

QString UnescapeXmlText(const QString& AText)
{
    // Text without "&" holds no entity, so it is returned without the round trip through UTF-8.
    if (!AText.contains(u'&'))
        return AText;
    return QString::fromUtf8(xml::decodeEntities(AText.toUtf8()));
}
