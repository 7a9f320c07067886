#pragma once

#include "richtext/model/RVColor.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

// The CSS of an imported page as far as the importer needs it: rules of "<style>"
// elements by tag, class and id (and their simple compounds, in selector lists), and
// inline "style" attributes. Nothing is fetched: imported style sheets and url()
// values are ignored.
class TQZHTMLStyleResolver
{
public:
    using TDeclarations = QMap<QString, QString>;

    void AddStyleSheet(const QString& Css);
    int RuleCount() const { return int(FRules.size()); }
    // "selector { declarations }", one line per rule.
    QStringList RuleTexts() const;
    // The declarations that apply to an element, by specificity, then order; the inline
    // style last.
    TDeclarations Resolve(const QString& Tag, const QStringList& Classes, const QString& Id,
                          const QString& InlineStyle) const;

    static TDeclarations ParseDeclarations(const QString& Text);
    // A length in pixels: px, pt, em (of EmSize), ex, in, cm, mm, plain numbers; a
    // percentage of PercentOf. Default when the text is no length.
    static int Length(const QString& Text, int EmSize, int PercentOf, int Default);
    // A colour by name, #rgb, #rrggbb or rgb(); Default when none.
    static rv::TColor Color(const QString& Text, rv::TColor Default);

private:
    struct TRule
    {
        QString Selector;
        QString Tag;
        QStringList Classes;
        QString Id;
        int Specificity = 0;
        int Order = 0;
        TDeclarations Declarations;
    };
    std::vector<TRule> FRules;
};
