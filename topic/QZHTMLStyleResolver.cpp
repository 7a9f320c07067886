/*
 * Parses CSS text into simple rules and merges the declarations that apply to one element, then
 * turns CSS lengths and colours into pixels and rv colours. AddStyleSheet strips comments, cuts
 * the text into selector and declaration blocks, and keeps one rule for each comma-separated
 * simple selector, with its specificity and arrival order. Resolve keeps the rules whose given
 * parts all match, applies them from lowest to highest specificity (ties by order) and applies the
 * inline style last. Length and Color are static helpers that return the caller's default for text
 * they cannot read.
 */
#include "topic/QZHTMLStyleResolver.h"

#include <QColor>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

QString WithoutComments(QString css)
{
    // Non-greedy, so two comments do not swallow the CSS between them; DotMatchesEverything lets a
    // comment span lines.
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return css.remove(comment);
}

// A simple selector: an optional tag, classes and an id; false for anything the
// resolver does not match (descendants, attributes, pseudo-classes).
bool ParseSelector(const QString& text, QString& tag, QStringList& classes, QString& id)
{
    // Example: "p.note#x" gives tag "p", classes ["note"] and id "x"; a lone "*" gives no tag, so
    // its rule matches every element.
    static const QRegularExpression simple(
        QStringLiteral("^([A-Za-z][A-Za-z0-9]*|\\*)?((?:[.#][-_A-Za-z0-9]+)*)$"));
    const QRegularExpressionMatch match = simple.match(text);
    // The pattern also matches the empty text, which is refused here.
    if (!match.hasMatch() || text.isEmpty())
        return false;
    tag = match.captured(1).toLower();
    if (tag == QLatin1String("*"))
        tag.clear();
    static const QRegularExpression part(QStringLiteral("([.#])([-_A-Za-z0-9]+)"));
    for (auto it = part.globalMatch(match.captured(2)); it.hasNext();) {
        const auto piece = it.next();
        if (piece.captured(1) == QLatin1String("."))
            classes.append(piece.captured(2));
        else
            id = piece.captured(2);
    }
    return true;
}

} // namespace

void TQZHTMLStyleResolver::AddStyleSheet(const QString& Css)
{
    const QString text = WithoutComments(Css);
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), at);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('}'), open);
        // With no further brace pair, or an unclosed block, the rest of the text is dropped.
        if (close < 0)
            break;
        const QString selectors = text.mid(at, open - at).trimmed();
        const TDeclarations declarations = ParseDeclarations(text.mid(open + 1, close - open - 1));
        at = close + 1;
        // At-rules (imports, media blocks) are left out.
        if (selectors.startsWith(QLatin1Char('@')))
            continue;
        for (const QString& selector : selectors.split(QLatin1Char(','))) {
            TRule rule;
            rule.Selector = selector.trimmed();
            if (!ParseSelector(rule.Selector, rule.Tag, rule.Classes, rule.Id))
                continue;
            // Example: "div.a.b" scores 0 + 20 + 1 = 21 and "#x" scores 100.
            rule.Specificity =
                (rule.Id.isEmpty() ? 0 : 100) + 10 * int(rule.Classes.size()) + (rule.Tag.isEmpty() ? 0 : 1);
            // Order counts rules across every sheet added so far, so a later sheet wins a
            // specificity tie.
            rule.Order = int(FRules.size());
            // Each selector of a group gets its own copy of the same declarations.
            rule.Declarations = declarations;
            FRules.push_back(rule);
        }
    }
}

QStringList TQZHTMLStyleResolver::RuleTexts() const
{
    QStringList lines;
    for (const TRule& rule : FRules) {
        QStringList declarations;
        for (auto it = rule.Declarations.cbegin(); it != rule.Declarations.cend(); ++it)
            declarations.append(it.key() + QLatin1String(": ") + it.value());
        lines.append(rule.Selector + QLatin1String(" { ") + declarations.join(QLatin1String("; ")) +
                     QLatin1String(" }"));
    }
    return lines;
}

TQZHTMLStyleResolver::TDeclarations TQZHTMLStyleResolver::Resolve(const QString& Tag,
                                                                  const QStringList& Classes,
                                                                  const QString& Id,
                                                                  const QString& InlineStyle) const
{
    std::vector<const TRule*> matching;
    for (const TRule& rule : FRules) {
        // An empty part matches anything; rule tags are lower case, so a Tag passed in another
        // case never matches a tagged rule.
        if (!rule.Tag.isEmpty() && rule.Tag != Tag)
            continue;
        if (!rule.Id.isEmpty() && rule.Id != Id)
            continue;
        if (!std::all_of(rule.Classes.begin(), rule.Classes.end(),
                         [&](const QString& name) { return Classes.contains(name); }))
            continue;
        matching.push_back(&rule);
    }
    // Ascending order, so a later insert replaces an earlier value of the same property and the
    // most specific rule wins.
    std::stable_sort(matching.begin(), matching.end(), [](const TRule* a, const TRule* b) {
        return a->Specificity != b->Specificity ? a->Specificity < b->Specificity : a->Order < b->Order;
    });
    TDeclarations result;
    for (const TRule* rule : matching)
        result.insert(rule->Declarations);
    // Inserted last, so the inline style beats every sheet rule whatever its specificity.
    result.insert(ParseDeclarations(InlineStyle));
    return result;
}

TQZHTMLStyleResolver::TDeclarations TQZHTMLStyleResolver::ParseDeclarations(const QString& Text)
{
    TDeclarations declarations;
    for (const QString& declaration : WithoutComments(Text).split(QLatin1Char(';'))) {
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        // Skips pieces with no colon or an empty property name, such as the empty piece after a
        // trailing ';'.
        if (colon <= 0)
            continue;
        QString value = declaration.mid(colon + 1).trimmed();
        // "!important" is only stripped; it gives the declaration no extra priority.
        value.remove(
            QRegularExpression(QStringLiteral("\\s*!important$"), QRegularExpression::CaseInsensitiveOption));
        // Names are lower-cased and values kept as written; a repeated property keeps its last
        // value.
        declarations.insert(declaration.left(colon).trimmed().toLower(), value);
    }
    return declarations;
}

int TQZHTMLStyleResolver::Length(const QString& Text, int EmSize, int PercentOf, int Default)
{
    // Example: at EmSize 16 "1.5em" gives 24, "12pt" gives 16, "50%" of 300 gives 150; a bare
    // number counts as pixels.
    static const QRegularExpression length(QStringLiteral("^\\s*(-?[0-9]*\\.?[0-9]+)\\s*([a-z%]*)\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = length.match(Text);
    if (!match.hasMatch())
        return Default;
    const double value = match.captured(1).toDouble();
    const QString unit = match.captured(2).toLower();
    double pixels = value;
    if (unit == QLatin1String("pt"))
        pixels = value * 96 / 72;
    else if (unit == QLatin1String("em"))
        pixels = value * EmSize;
    else if (unit == QLatin1String("ex"))
        pixels = value * EmSize / 2;
    else if (unit == QLatin1String("in"))
        pixels = value * 96;
    else if (unit == QLatin1String("cm"))
        pixels = value * 96 / 2.54;
    else if (unit == QLatin1String("mm"))
        pixels = value * 96 / 25.4;
    else if (unit == QLatin1String("%"))
        pixels = value * PercentOf / 100;
    else if (!unit.isEmpty() && unit != QLatin1String("px"))
        return Default;
    // lround rounds halves away from zero, so 2.5 becomes 3.
    return int(std::lround(pixels));
}

rv::TColor TQZHTMLStyleResolver::Color(const QString& Text, rv::TColor Default)
{
    const QString text = Text.trimmed();
    static const QRegularExpression rgb(
        QStringLiteral("^rgb\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    // Only the three-number rgb() form is read here; any other text goes on to QColor.
    if (const auto match = rgb.match(text); match.hasMatch())
        return rv::RGBColor(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    // Six bare hex digits get a '#' so QColor reads them, as "FF0000" becomes "#FF0000".
    const QColor color(hex.match(text).hasMatch() ? QLatin1Char('#') + text : text);
    // QColor accepts "transparent", so it is caught here and gives Default.
    if (!color.isValid() || text.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0)
        return Default;
    return rv::RGBColor(color.red(), color.green(), color.blue());
}
