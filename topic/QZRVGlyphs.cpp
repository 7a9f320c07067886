/*
 * Keeps one shared set of object glyphs, created on first use; LoadQZRVGlyphs fills that set from
 * named resources and QZRVGlyphs gives read-only access to it.
 */
#include "topic/QZRVGlyphs.h"

namespace {

TQZRVGlyphs& Glyphs()
{
    // A function-local static, so the set exists before loading and both functions reach the same
    // instance.
    static TQZRVGlyphs glyphs;
    return glyphs;
}

} // namespace

const TQZRVGlyphs& QZRVGlyphs()
{
    return Glyphs();
}

void LoadQZRVGlyphs()
{
    TQZRVGlyphs& glyphs = Glyphs();
    glyphs.CommentPushpin.LoadFromResourceName(QStringLiteral("QZRVCOMMENT_PUSHPIN"));
    glyphs.Anchor.LoadFromResourceName(QStringLiteral("QZRVANCHOR"));
    glyphs.LinkList.LoadFromResourceName(QStringLiteral("QZRVLINKLIST"));
    glyphs.MoviePlayOverlay.LoadFromResourceName(QStringLiteral("QZRVMOVIEPLAYOVERLAY"));
    glyphs.VariableBackground.LoadFromResourceName(QStringLiteral("VARIABLEBACKGROUND"));
    glyphs.HtmlCodeBackground.LoadFromResourceName(QStringLiteral("HTMLCODEBACKGROUND"));
}
