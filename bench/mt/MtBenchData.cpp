/*
 * Generates the benchmark data once from one seeded random generator: the protected words first,
 * then the plain text, then the topic. Every word comes from the same WordSource, so the order of
 * these steps fixes the data; changing it changes every later draw. The protected words go through
 * a word file in a temporary folder to build the glossary, and Get caches the result for the whole
 * run.
 */
#include "MtBenchData.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

namespace {

constexpr int kProtectedWords = 5000;
constexpr qsizetype kTextSize = 100 * 1024;
constexpr qsizetype kTopicSize = 50 * 1024;

class WordSource
{
public:
    explicit WordSource(quint32 seed) : FRandom(seed)
    {
        // The 2,000 common words are the first draws from the seed, before any protected word.
        for (int index = 0; index < 2000; ++index)
            FCommon.append(Word(2, 9));
    }

    QString Word(int shortest, int longest)
    {
        // bounded(n) gives 0..n-1, so the length spans shortest..longest inclusive: Word(2, 9)
        // draws bounded(8), giving 2 to 9 letters.
        const int length = shortest + int(FRandom.bounded(longest - shortest + 1));
        QString word;
        for (int letter = 0; letter < length; ++letter)
            word.append(QChar(u'a' + FRandom.bounded(26)));
        return word;
    }

    // Product names: capitalised, now and then two words.
    QString ProtectedWord()
    {
        QString word = Word(4, 12);
        word[0] = word[0].toUpper();
        // About one in five protected entries becomes a two-word phrase with a space.
        if (FRandom.bounded(5) == 0)
            word += QLatin1Char(' ') + Word(3, 8);
        return word;
    }

    // The reference stays valid because FCommon is never changed after the constructor.
    const QString& Common() { return FCommon[FRandom.bounded(FCommon.size())]; }
    int Bounded(int limit) { return int(FRandom.bounded(limit)); }

private:
    QRandomGenerator FRandom;
    QStringList FCommon;
};

// Sentences of common words; every twentieth word is protected, now and then a variable
// stands in markers.
QString Sentence(WordSource& words, const QStringList& protectedWords)
{
    QString sentence;
    // Six to nineteen words a sentence.
    const int length = 6 + words.Bounded(14);
    for (int index = 0; index < length; ++index) {
        if (index > 0)
            sentence += QLatin1Char(' ');
        // Of 400 values, 0..19 pick a protected word (one in twenty), 20 picks the variable marker
        // (one in 400) and the rest a common word.
        const int pick = words.Bounded(400);
        if (pick < 20)
            sentence += protectedWords[words.Bounded(int(protectedWords.size()))];
        else if (pick == 20)
            sentence += QStringLiteral("\u2770%VERSION%\u2771");
        else
            sentence += words.Common();
    }
    sentence[0] = sentence[0].toUpper();
    return sentence + QStringLiteral(". ");
}

QString TopicOf(WordSource& words, const QStringList& protectedWords)
{
    QString topic = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<topic template=\"Default\" lasteditedby=\"bench\" version=\"2\">\n"
                                   "  <title>Generated topic</title>\n  <body>\n");
    // Size is checked before each paragraph, so the topic ends a little past kTopicSize.
    for (int paragraph = 0; topic.size() < kTopicSize; ++paragraph) {
        topic += QStringLiteral("    <para styleclass=\"Normal\">") +
                 Sentence(words, protectedWords).toHtmlEscaped();
        // Every third paragraph, starting with the first, gets a code run marked not to translate.
        if (paragraph % 3 == 0)
            topic += QStringLiteral("<text styleclass=\"Code\" translate=\"false\">") + words.Common() +
                     QStringLiteral(" --") + words.Common() + QStringLiteral("</text> ");
        // Every fourth paragraph gets an image caption; inside CDATA the sentence and the CR LF,
        // ampersand and less-than sign stay unescaped, as XML allows there.
        if (paragraph % 4 == 0)
            topic += QStringLiteral("<image src=\"shot%1.png\" scale=\"100.00%\"><caption><![CDATA[")
                         .arg(paragraph) +
                     Sentence(words, protectedWords) + QStringLiteral("\r\nR&D < 5]]></caption></image>");
        topic += Sentence(words, protectedWords).toHtmlEscaped() + QStringLiteral("</para>\n");
    }
    return topic + QStringLiteral("  </body>\n</topic>\n");
}

MtBenchData Generate()
{
    MtBenchData data;
    WordSource words(46);
    QSet<QString> seen;
    QStringList protectedWords;
    // Repeats are skipped until 5,000 distinct entries exist, so the word list has no duplicate
    // lines.
    while (protectedWords.size() < kProtectedWords) {
        const QString word = words.ProtectedWord();
        if (!seen.contains(word)) {
            seen.insert(word);
            protectedWords.append(word);
            data.WordList += word.toUtf8() + '\n';
        }
    }
    QTemporaryDir folder;
    const QString wordList = folder.filePath(QStringLiteral("words.txt"));
    QFile file(wordList);
    if (file.open(QIODevice::WriteOnly))
        file.write(data.WordList);
    // Closing flushes the file before the glossary reads it; the temporary folder and file are
    // removed when Generate returns, after the glossary is built.
    file.close();
    data.Glossary = BuildLocalGlossary({wordList});

    // QString size counts UTF-16 units, so the text ends at or just past 100 K units, not bytes.
    while (data.Text.size() < kTextSize)
        data.Text += Sentence(words, protectedWords);
    data.Topic = TopicOf(words, protectedWords);
    return data;
}

} // namespace

const MtBenchData& MtBenchData::Get()
{
    // Built on the first call and kept; later calls return the same data.
    static const MtBenchData data = Generate();
    return data;
}
