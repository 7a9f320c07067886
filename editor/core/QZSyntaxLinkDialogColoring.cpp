/*
 * Fills a TSyntaxColoring with the highlighting shared by the HTML script boxes. The helpers in
 * the anonymous namespace each append one item to the coloring's collections.
 * ApplyLinkDialogColoring clears those collections first and sets the symbol, number and
 * parenthesis options around them.
 */
#include "editor/core/QZSyntaxLinkDialogColoring.h"

#include "editor/core/QZSyntaxColoring.h"

namespace {

// Element names are upper case, but the list they go into is case-insensitive, so "div" and "Div"
// match "DIV" as well.
const char* const HtmlElementNames[] = {
    "A",        "ABBR",   "ACRONYM",    "ADDRESS",  "APPLET",   "AREA",   "B",        "BASE",     "BASEFONT",
    "BDO",      "BIG",    "BLOCKQUOTE", "BODY",     "BR",       "BUTTON", "CAPTION",  "CENTER",   "CITE",
    "CODE",     "COL",    "COLGROUP",   "DD",       "DEL",      "DFN",    "DIR",      "DIV",      "DL",
    "DT",       "EM",     "FIELDSET",   "FONT",     "FORM",     "FRAME",  "FRAMESET", "H1",       "H2",
    "H3",       "H4",     "H5",         "H6",       "HEAD",     "HR",     "HTML",     "I",        "IFRAME",
    "IMG",      "INPUT",  "INS",        "ISINDEX",  "KBD",      "LABEL",  "LEGEND",   "LI",       "LINK",
    "MAP",      "MENU",   "META",       "NOFRAMES", "NOSCRIPT", "OBJECT", "OL",       "OPTGROUP", "OPTION",
    "P",        "PARAM",  "PRE",        "Q",        "S",        "SAMP",   "SCRIPT",   "SELECT",   "SMALL",
    "SPAN",     "STRIKE", "STRONG",     "STYLE",    "SUB",      "SUP",    "TABLE",    "TBODY",    "TD",
    "TEXTAREA", "TFOOT",  "TH",         "THEAD",    "TITLE",    "TR",     "TT",       "U",        "UL",
    "VAR",
};

// Each conditional comes as an IF_ and an IFNOT_ form; together they form their own red word list.
const char* const ConditionalNames[] = {
    "IF_CHM",
    "IF_DEMO",
    "IF_EBOOK",
    "IF_HLP",
    "IF_HTML",
    "IF_HXS",
    "IF_NEXT_PAGE",
    "IF_PREVIOUS_PAGE",
    "IF_TOPIC_HEADER",
    "IFNOT_CHM",
    "IFNOT_DEMO",
    "IFNOT_EBOOK",
    "IFNOT_HLP",
    "IFNOT_HTML",
    "IFNOT_HXS",
    "IFNOT_NEXT_PAGE",
    "IFNOT_PREVIOUS_PAGE",
    "IFNOT_TOPIC_HEADER",
};

// N is deduced from the array, so the loop covers every entry; the names are converted as Latin-1,
// which suits these ASCII tables.
template <std::size_t N> QStringList LinkDialogWords(const char* const (&ANames)[N])
{
    QStringList words;
    for (const char* name : ANames)
        words << QString::fromLatin1(name);
    return words;
}

void AddLinkDialogWordList(TSyntaxColoring& AColoring, const QString& ACaption, rv::TColor AColor,
                           const QStringList& AWords)
{
    // Add appends, so a second call adds a second list; ApplyLinkDialogColoring clears the lists
    // before adding.
    TWordList& list = AColoring.WordLists().Add();
    list.SetCaption(ACaption);
    // Colour and style each take effect through their custom flag, as the parenthesis note below
    // shows for the opposite case.
    list.SetCustomColor(true);
    list.SetColor(AColor);
    list.SetCustomStyle(true);
    list.SetStyle({rv::fsBold});
    list.SetCaseSensitive(false);
    list.SetWords(AWords);
}

void AddLinkDialogStyle(TSyntaxColoring& AColoring, const QString& ABegin, const QString& AEnd,
                        rv::TColor AColor)
{
    // The span runs from BeginText through EndText and is drawn in AColor; only the colour is
    // customised, not the style.
    TCustomStyle& style = AColoring.CustomStyles().Add();
    style.SetBeginText(ABegin);
    style.SetEndText(AEnd);
    style.SetCustomColor(true);
    style.SetColor(AColor);
}

} // namespace

void ApplyLinkDialogColoring(TSyntaxColoring& AColoring)
{
    const rv::TColor blue = rv::RGBColor(0, 0, 255);
    const rv::TColor green = rv::RGBColor(0, 128, 0);
    // Batches the changes below; a scanner on this coloring does not rescan while its UpdateDepth
    // is nonzero.
    AColoring.BeginUpdate();
    AColoring.SetEnabled(true);
    AColoring.SetSymbolColor(blue);
    AColoring.SetSymbolStyle({});
    AColoring.SetSymbolCustomStyle(false);
    AColoring.SetNumberColor(green);
    AColoring.SetNumberStyle({});
    AColoring.SetNumberCustomStyle(false);
    AColoring.SetParenthesisColors({QStringLiteral("$000000")});
    // Stored for the form's sake; ParenthesisCustomStyle stays off, so it is not applied.
    AColoring.SetParenthesisStyle({rv::fsBold});
    AColoring.SetParenthesisCustomStyle(false);
    // Clearing before adding keeps repeated calls from piling up duplicate word lists and styles.
    AColoring.WordLists().Clear();
    AddLinkDialogWordList(AColoring, QStringLiteral("HTML Elements"), blue,
                          LinkDialogWords(HtmlElementNames));
    AddLinkDialogWordList(AColoring, QStringLiteral("Default Conditionals"), rv::RGBColor(255, 0, 0),
                          LinkDialogWords(ConditionalNames));
    AColoring.CustomStyles().Clear();
    // The two quote styles begin and end with the same character, so each string closes at the
    // next matching quote.
    AddLinkDialogStyle(AColoring, QStringLiteral("\""), QStringLiteral("\""), green);
    AddLinkDialogStyle(AColoring, QStringLiteral("'"), QStringLiteral("'"), green);
    AddLinkDialogStyle(AColoring, QStringLiteral("<!--"), QStringLiteral("-->"), rv::RGBColor(255, 0, 255));
    AColoring.EndUpdate();
}
