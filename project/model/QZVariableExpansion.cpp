/*
 * Expands variable references by recursion, appending everything into one shared result. Expand
 * returns text without "<%" unchanged and otherwise starts ExpandInto, which splits the text into
 * plain characters and "<%...>" references. ExpandReference looks each reference up and feeds the
 * value back into ExpandInto one level deeper.
 */
#include "project/model/QZVariableExpansion.h"

namespace {

bool HoldsNoReference(const QString& AText)
{
    return !AText.contains(QLatin1String("<%"));
}

} // namespace

QString TQZVariableExpansion::Expand(const QString& AText, int ALevel) const
{
    // Expand(text, 0) expands levels 0 to 4; the values looked up at level 4 are appended as they
    // are, at level 5.
    if (ALevel > kMaxLevel || HoldsNoReference(AText))
        return AText;
    QString result;
    ExpandInto(AText, ALevel, result);
    return result;
}

// Every expanded value is appended whole to its caller's result, so all levels
// write into one result and the length cap sees the real size.
void TQZVariableExpansion::ExpandInto(const QString& AText, int ALevel, QString& AResult) const
{
    if (ALevel > kMaxLevel || HoldsNoReference(AText)) {
        AResult += AText;
        return;
    }
    QString pending;
    bool referenceOpen = false;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const QChar c = AText.at(i);
        // A "<%" starts a new reference, and any unfinished one before it is flushed as plain
        // text.
        if (c == u'<' && i + 1 < AText.size() && AText.at(i + 1) == u'%') {
            AResult += pending;
            // The reference keeps its delimiters, because the lookup takes the whole "<%name%>".
            pending = c;
            referenceOpen = true;
        } else if (c == u'>' && referenceOpen) {
            pending += c;
            ExpandReference(pending, ALevel, AResult);
            pending.clear();
            referenceOpen = false;
        } else if (referenceOpen) {
            pending += c;
        } else {
            AResult += c;
        }
    }
    // An unclosed reference at the end is kept literally.
    AResult += pending;
}

void TQZVariableExpansion::ExpandReference(const QString& AReference, int ALevel, QString& AResult) const
{
    // The cap is checked before each lookup, so a single value can still take the result past
    // kMaxExpandedLength.
    if (AResult.size() >= kMaxExpandedLength) {
        AResult += AReference;
        return;
    }
    // The value is expanded straight into AResult, so the length check above sees output from
    // every level.
    ExpandInto(FLookup(AReference), ALevel + 1, AResult);
}
