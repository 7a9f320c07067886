/*
 * Tests TranslateWithLocalGlossary, which prepares plain text or topic XML, calls an injected
 * translate function and rebuilds the result. No network is used: upperCaseTranslate stands in for
 * the service, and logged wraps any call to record the last text and options sent and to count
 * calls. Glossary words are expected to be replaced and wrapped in qzprtct tags, which the service
 * must leave alone and which are gone from the result. Any failure, whether from the service, a
 * reply that is not well-formed or an input that is not well-formed, gives back the input
 * unchanged with a fixed error text.
 */
#include "mt/QZTranslationRecipe.h"
#include "tests/support/FakeDeepL.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString fixture(const char* name)
{
    // A fixture that cannot be opened reads as an empty string, so a missing file shows up as a
    // failed comparison rather than a crash.
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/mt/") + QLatin1StringView(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TLocalGlossary wordsEq()
{
    return BuildLocalGlossary({QStringLiteral(LINGROVE_TEST_DATA "/mt/words_eq.txt")});
}

// Translates as the fake service does: every letter upper-cased except, with tag handling,
// in tags, entity references and the content of ignored elements.
TQZTranslateReply upperCaseTranslate(const QString& text, const TQZTranslateOptions& options)
{
    // Ignored tags apply only when the options ask for XML tag handling, matching the service;
    // empty entries from stray commas are dropped.
    const QStringList ignored =
        options.UseXMLTags ? options.IgnoreTags.split(u',', Qt::SkipEmptyParts) : QStringList();
    // A successful reply with code 0 and an empty message.
    return {true, 0, FakeDeepL::fakeTranslate(text, ignored), {}};
}

// Holds only the most recent call's text and options, plus how many calls there were.
struct CallLog
{
    QString Text;
    TQZTranslateOptions Options;
    int Calls = 0;
};

TQZTranslateCall logged(CallLog& log, TQZTranslateCall call)
{
    // Captures the log by reference, so the log must outlive the returned callable; each test
    // keeps both in the same scope.
    return [&log, call](const QString& text, const TQZTranslateOptions& options) {
        log.Text = text;
        log.Options = options;
        ++log.Calls;
        return call(text, options);
    };
}

TQZTranslateOptions toEnglish()
{
    // No source language is set, and the plain-way test checks that none gets added.
    TQZTranslateOptions options;
    options.DestLanguage = QStringLiteral("EN");
    options.GlossaryID = QStringLiteral("g1");
    return options;
}

TEST(MtTranslationRecipe, PlainWayProtectsWordsAndEscapesAroundThem)
{
    const struct
    {
        const char* Text;
        bool Protect;
        const char* Sent;
        const char* Result;
    } cases[] = {
        {"Use Foo now", true, "Use <qzprtct>Bar</qzprtct> now", "USE Bar NOW"},
        {"R&D < Foo", true, "R&amp;D &lt; <qzprtct>Bar</qzprtct>", "R&D < Bar"},
        {"R&D < 5", false, "R&D < 5", "R&D < 5"},
        {"R&D < 5", true, "R&D < 5", "R&D < 5"},
    };
    for (const auto& test : cases) {
        CallLog log;
        const TQZTranslationResult result = TranslateWithLocalGlossary(
            QString::fromUtf8(test.Text), false, toEnglish(), test.Protect ? wordsEq() : TLocalGlossary{},
            logged(log, upperCaseTranslate));

        EXPECT_TRUE(result.Success) << test.Text;
        EXPECT_EQ(result.Text, QString::fromUtf8(test.Result)) << test.Text;
        EXPECT_EQ(log.Text, QString::fromUtf8(test.Sent)) << test.Text;
        // Ties tag handling to whether the text was changed: the text is sent with tags exactly
        // when protection rewrote it.
        EXPECT_EQ(log.Options.UseXMLTags, log.Text != QString::fromUtf8(test.Text)) << test.Text;
        // The protect tag is always named as ignored and non-splitting, even when tag handling is
        // off.
        EXPECT_EQ(log.Options.IgnoreTags, QStringLiteral("qzprtct"));
        EXPECT_EQ(log.Options.NonSplittingTags, QStringLiteral("qzprtct"));
        EXPECT_EQ(log.Options.DestLanguage, QStringLiteral("EN"));
        EXPECT_EQ(log.Options.GlossaryID, QStringLiteral("g1"));
        EXPECT_TRUE(log.Options.SourceLanguage.isEmpty());
    }
}

TEST(MtTranslationRecipe, XmlWayTranslatesCaptionsAndKeepsTheirCData)
{
    CallLog log;
    const TQZTranslationResult result = TranslateWithLocalGlossary(
        fixture("caption_cdata.xml"), true, toEnglish(), {}, logged(log, upperCaseTranslate));

    ASSERT_TRUE(result.Success);
    EXPECT_EQ(result.Text, fixture("caption_cdata.expected.xml"));
    EXPECT_TRUE(log.Options.UseXMLTags);
    EXPECT_EQ(log.Options.IgnoreTags, QStringLiteral("equation,embedded-image,embedded-object,qzprtct"));
    EXPECT_EQ(log.Options.NonSplittingTags,
              QStringLiteral("text,link,image,tab,variable,snippet,toggle,qzprtct"));
    // The caption's CDATA was sent as escaped text, with its line break turned into <br/>.
    EXPECT_TRUE(log.Text.contains(QStringLiteral("<caption>Line one of Foo<br/>R&amp;D &lt; 5</caption>")));
}

TEST(MtTranslationRecipe, XmlWayReplacesNoWordInUntranslatableText)
{
    const TQZTranslationResult result = TranslateWithLocalGlossary(
        fixture("caption_cdata.xml"), true, toEnglish(), wordsEq(), upperCaseTranslate);

    ASSERT_TRUE(result.Success);
    // Text marked translate="false" keeps its glossary word unreplaced and is not upper-cased,
    // while translated text and the caption's CDATA get Bar and the original CRLF back.
    EXPECT_TRUE(result.Text.contains(QStringLiteral("translate=\"false\">Foo --help</text> TO START")));
    EXPECT_TRUE(result.Text.contains(QStringLiteral("SEE THE PICTURE OF Bar: ")));
    EXPECT_TRUE(result.Text.contains(QStringLiteral("<![CDATA[LINE ONE OF Bar\r\nR&D < 5]]>")));
    EXPECT_FALSE(result.Text.contains(QStringLiteral("qzprtct")));
}

TEST(MtTranslationRecipe, FailureGivesBackTheInput)
{
    const TQZTranslateCall quotaExceeded = [](const QString&, const TQZTranslateOptions&) {
        return TQZTranslateReply{false, 456, QString(), QStringLiteral("Quota exceeded")};
    };
    const TQZTranslateCall brokenXml = [](const QString&, const TQZTranslateOptions&) {
        return TQZTranslateReply{true, 0, QStringLiteral("<caption>BROKEN"), QString()};
    };
    const struct
    {
        const char* Name;
        QString Text;
        bool IsXML;
        TQZTranslateCall Call;
        int Code;
        const char* Message;
        int Calls;
    } cases[] = {
        {"plain text, service failure", QStringLiteral("Use Foo now"), false, quotaExceeded, 456,
         "Quota exceeded", 1},
        {"topic, service failure", fixture("caption_cdata.xml"), true, quotaExceeded, 456, "Quota exceeded",
         1},
        {"topic, reply not well-formed", fixture("caption_cdata.xml"), true, brokenXml, 0, "", 1},
        {"topic not well-formed", QStringLiteral("<p>open"), true, upperCaseTranslate, 0, "", 0},
    };
    for (const auto& test : cases) {
        CallLog log;
        const TQZTranslationResult result =
            TranslateWithLocalGlossary(test.Text, test.IsXML, toEnglish(), wordsEq(), logged(log, test.Call));

        EXPECT_FALSE(result.Success) << test.Name;
        // Whatever failed, Text is the untouched input, and Code and Message pass on what the
        // service said.
        EXPECT_EQ(result.Error, QStringLiteral("Translation failed")) << test.Name;
        EXPECT_EQ(result.Text, test.Text) << test.Name;
        EXPECT_EQ(result.Code, test.Code) << test.Name;
        EXPECT_EQ(result.Message, QString::fromUtf8(test.Message)) << test.Name;
        EXPECT_EQ(log.Calls, test.Calls) << test.Name;
    }
}

} // namespace
