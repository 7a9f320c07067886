#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <vector>

// The languages the code editor colours.
enum TQZCodeLanguage
{
    clNone,
    clCSS,
    clHTML,
    clXML,
    clJavaScript,
    clPHP
};

// The language of a text file by its lower-case extension with the dot, tested in this
// order: one found in ".html.xhtml" is HTML (so ".htm" too), in ".css" CSS, in ".js"
// JavaScript, in ".xml" XML, one containing ".php" PHP; else none.
TQZCodeLanguage CodeLanguageForExtension(const QString& AExtension);

// Colours tags, attributes, keywords, strings, numbers and comments of one language;
// block comments may span lines.
class TQZCodeHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    TQZCodeHighlighter(TQZCodeLanguage ALanguage, QTextDocument* ADocument);

    TQZCodeLanguage Language() const { return FLanguage; }

protected:
    void highlightBlock(const QString& AText) override;

private:
    struct Rule
    {
        QRegularExpression Pattern;
        QTextCharFormat Format;
    };
    void AddRule(const QString& APattern, const QColor& AColor, bool ABold = false);

    TQZCodeLanguage FLanguage;
    std::vector<Rule> FRules;
    QRegularExpression FCommentStart;
    QRegularExpression FCommentEnd;
    QTextCharFormat FCommentFormat;
};
