/*
 * Tests THTMLParser, which cuts a byte buffer into tags, texts, comments and server scripts and
 * reports faults through a callback as an info text and the raw bytes involved. DescribeItems
 * flattens the parsed items into "kind|…" strings, and Parse runs one buffer with a fresh parser
 * while collecting errors. The cases cover quoting, parameter splitting, raw text inside script
 * and style, the declaration check, reuse of a parser, and Scan, which reports the same items as
 * views without filling the parsed list. Safety cases check NUL bytes, searches that must stop at
 * the end of the buffer, and the size and item-count limits.
 */
#include "formats/HTMLMiniParser.h"

#include <QFile>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Each item as "kind|bytes", a tag as "tag|name|key=value|...".
Lines DescribeItems(const THTMLParser& AParser)
{
    Lines lines;
    // Item kinds are found by dynamic_cast, so an item of any other type gives an empty line
    // instead of being skipped.
    for (const auto& item : AParser.parsed) {
        QByteArray line;
        if (const auto* tag = dynamic_cast<const THTMLTag*>(item.get())) {
            line = "tag|" + tag->GetName();
            for (const THTMLParam& param : tag->Params)
                line += '|' + param.GetKey() + '=' + param.GetValue();
        } else if (const auto* text = dynamic_cast<const THTMLText*>(item.get())) {
            line = "text|" + text->GetText();
        } else if (const auto* comment = dynamic_cast<const THTMLComment*>(item.get())) {
            line = "comment|" + comment->GetComment();
        } else if (const auto* script = dynamic_cast<const THTMLServerScript*>(item.get())) {
            line = "script|" + script->GetScript();
        }
        lines.push_back(line.toStdString());
    }
    return lines;
}

struct ParseRun
{
    Lines items;
    Lines errors;
};

// The declaration check is off by default here, so the buffer is split whether or not it contains
// an html, body or script tag.
ParseRun Parse(const QByteArray& AHtml, bool ACheckDeclaration = false)
{
    THTMLParser parser;
    parser.Memory = AHtml;
    parser.SetCheckDeclaration(ACheckDeclaration);
    ParseRun run;
    // Each fault is recorded as "info|raw" in the order it is raised.
    parser.SetOnOnHTMLParseError([&run](const QByteArray& AErrorInfo, const QByteArray& ARaw) {
        run.errors.push_back((AErrorInfo + '|' + ARaw).toStdString());
    });
    // EXPECT_NO_THROW records a throw and still lets the items be described.
    EXPECT_NO_THROW(parser.Execute());
    run.items = DescribeItems(parser);
    return run;
}

QByteArray ReadFixture(const char* AName)
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/") + QLatin1String(AName));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << AName;
    return file.readAll();
}

} // namespace

TEST(HTMLMiniParser, CutsTheBufferIntoTagsTextsCommentsAndScripts)
{
    struct Case
    {
        QByteArray html;
        Lines items;
    };
    // A quoted value may hold '>'. Words without '=' join into one key ("b c") with an empty
    // value. "<>" yields no item. Unquoted values end at '/' or a space. Quotes inside a tag name
    // stay in the name. Script and style bodies are raw text up to a closing tag matched without
    // regard to case. A comment or server script may contain '>'.
    const Case cases[] = {
        {"", {}},
        {"<a href=\"x>y\" b c>t<!-- > --></a>", {"tag|a|href=x>y|b c=", "text|t", "comment| > ", "tag|/a"}},
        {"<P>  two\r\n words </P>\n", {"tag|P", "text|  two\r\n words ", "tag|/P", "text|\n"}},
        {"x<>y", {"text|x", "text|y"}},
        {"<a title='x y' b = \"c\" d=1 e=>", {"tag|a|title=x y|b=c|d=1|e="}},
        {"<br clear=all/>", {"tag|br|clear=all"}},
        {"<a x=1/y=2/z=\"3 4\"/w=5>", {"tag|a|x=1|y=2|z=3 4|w=5"}},
        {"<input checked>", {"tag|input|checked="}},
        {"<a\"b c\">", {"tag|a\"b c\""}},
        {"<script>if (a<b) s=\"</p>\";</script><p>",
         {"tag|script", "text|if (a<b) s=\"</p>\";", "tag|/script", "tag|p"}},
        {"<STYLE>p>a { }</sTyLe>", {"tag|STYLE", "text|p>a { }", "tag|/sTyLe"}},
        {"<!--a<b>c-->", {"comment|a<b>c"}},
        {"<!---->", {"comment|"}},
        {"<%= x > 1 %>", {"script|= x > 1 "}},
    };
    for (const Case& c : cases) {
        const ParseRun run = Parse(c.html);
        EXPECT_EQ(run.items, c.items) << c.html.toStdString();
        EXPECT_EQ(run.errors, Lines()) << c.html.toStdString();
    }
}

TEST(HTMLMiniParser, AParameterRawEndsWithTheSeparatorAfterItsValue)
{
    THTMLParser parser;
    parser.SetCheckDeclaration(false);
    parser.Memory = "<a  x=\"1\" b c ><br y=2/>";
    parser.Execute();
    ASSERT_EQ(parser.parsed.size(), 2u);
    const auto& a = dynamic_cast<const THTMLTag&>(*parser.parsed[0]);
    const auto& br = dynamic_cast<const THTMLTag&>(*parser.parsed[1]);
    // The tag's raw text is everything between '<' and '>', including the spaces.
    EXPECT_EQ(a.GetRaw(), "a  x=\"1\" b c ");
    ASSERT_EQ(a.Params.size(), 2u);
    // One of the two spaces after the name is taken as the separator before the first parameter;
    // the raw ends with the separator that follows the value, which is a space here and '/' for
    // br.
    EXPECT_EQ(a.Params[0].GetRaw(), " x=\"1\" ");
    EXPECT_EQ(a.Params[1].GetRaw(), "b c ");
    ASSERT_EQ(br.Params.size(), 1u);
    EXPECT_EQ(br.Params[0].GetRaw(), "y=2/");
}

TEST(HTMLMiniParser, AFaultEndsTheParseKeepingTheItemsFoundSoFar)
{
    struct Case
    {
        QByteArray html;
        Lines items;
        std::string error;
    };
    // A tag, comment or script with no closing '>' reports "> not found" with the bytes from its
    // '<' to the end of the buffer. Script and style without a matching close report the
    // unconsumed body. In every case the parse stops and earlier items are kept.
    const Case cases[] = {
        {"a<b>c<d e", {"text|a", "tag|b", "text|c"}, "> not found|<d e"},
        {"<", {}, "> not found|<"},
        {"<a x=\"y>", {}, "> not found|<a x=\"y>"},
        {"<p><!-- x ->", {"tag|p"}, "> not found|<!-- x ->"},
        {"<%>", {}, "> not found|<%>"},
        {"<script>a</scrip>", {"tag|script"}, "</script> not match|a</scrip>"},
        {"<style>a", {"tag|style"}, "</style> not match|a"},
    };
    for (const Case& c : cases) {
        const ParseRun run = Parse(c.html);
        EXPECT_EQ(run.items, c.items) << c.html.toStdString();
        EXPECT_EQ(run.errors, Lines{c.error}) << c.html.toStdString();
    }
}

TEST(HTMLMiniParser, AParameterWithoutKeyIsReportedAndSkipped)
{
    // Unlike the faults above, a parameter without a key is reported with the whole tag and the
    // parse goes on, which is why "e" still follows.
    const ParseRun run = Parse("<a =b c=d>e");
    EXPECT_EQ(run.items, (Lines{"tag|a|c=d", "text|e"}));
    EXPECT_EQ(run.errors, Lines{"Key not defined in tag|<a =b c=d>"});
}

TEST(HTMLMiniParser, ErrorsWithoutAHandlerStopQuietly)
{
    THTMLParser parser;
    parser.SetCheckDeclaration(false);
    // Without a handler the keyless parameter is dropped without stopping the parse, and the
    // unclosed "<y" ends it, leaving tag and text.
    parser.Memory = "<a =b>x<y";
    EXPECT_NO_THROW(parser.Execute());
    EXPECT_EQ(DescribeItems(parser), (Lines{"tag|a", "text|x"}));
}

TEST(HTMLMiniParserDeclaration, WithoutHtmlScriptOrBodyTheBufferIsOneText)
{
    struct Case
    {
        QByteArray html;
        Lines items;
    };
    // With the check on, a buffer without an html, body or script tag becomes a single text item;
    // "<htm>" is not enough. The tag names match without regard to case, and bytes before the
    // found tag stay a text item.
    const Case cases[] = {
        {"", {}},
        {"<ul><li>a</ul>", {"text|<ul><li>a</ul>"}},
        {"<htm>", {"text|<htm>"}},
        {"<HtMl>", {"tag|HtMl"}},
        {"x<BODY>", {"text|x", "tag|BODY"}},
        {"<p><Script>", {"tag|p", "tag|Script"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.html, true).items, c.items) << c.html.toStdString();
}

TEST(HTMLMiniParser, ReadsTheParamsOfAHelpSitemap)
{
    THTMLParser parser;
    parser.Memory = ReadFixture("app/help/source/contents.hhc");
    parser.SetCheckDeclaration(false);
    parser.Execute();
    std::vector<std::pair<QByteArray, QByteArray>> params;
    // Only param tags are collected; each fixture param is expected to have exactly a name key and
    // a value key.
    for (const auto& item : parser.parsed) {
        const auto* tag = dynamic_cast<const THTMLTag*>(item.get());
        if (!tag || tag->GetName() != "param")
            continue;
        ASSERT_EQ(tag->Params.size(), 2u);
        params.emplace_back(tag->Params[0].GetKey() + '=' + tag->Params[0].GetValue(),
                            tag->Params[1].GetKey() + '=' + tag->Params[1].GetValue());
    }
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0].first, "name=Name");
    EXPECT_EQ(params[0].second, "value=Sample Help");
    EXPECT_EQ(params[3].first, "name=Local");
    EXPECT_EQ(params[3].second, "value=intro.htm");
}

TEST(HTMLMiniParser, ASecondRunStartsAfresh)
{
    THTMLParser parser;
    parser.SetCheckDeclaration(false);
    parser.Memory = "<p>x<script>";
    // The first buffer leaves an open script; the second run must show only its own items, so
    // neither items nor script state carry over.
    parser.Execute();
    parser.Memory = "y</b>";
    parser.Execute();
    EXPECT_EQ(DescribeItems(parser), (Lines{"text|y", "tag|/b"}));
}

TEST(HTMLMiniParser, ItemStringsAreCopiesThatOutliveTheParser)
{
    // The strings are taken inside the block and compared after the parser is destroyed, so they
    // must not refer to its buffer.
    QByteArray name;
    QByteArray text;
    {
        THTMLParser parser;
        parser.SetCheckDeclaration(false);
        parser.Memory = "<h1>title";
        parser.Execute();
        ASSERT_EQ(parser.parsed.size(), 2u);
        name = dynamic_cast<const THTMLTag&>(*parser.parsed[0]).GetName();
        text = dynamic_cast<const THTMLText&>(*parser.parsed[1]).GetText();
    }
    EXPECT_EQ(name, "h1");
    EXPECT_EQ(text, "title");
}

TEST(HTMLMiniParser, AScanSeesTheItemsAndFaultsOfAParse)
{
    const QByteArray inputs[] = {
        "<a href=\"x>y\" b c>t<!-- > --></a><%= x %>",
        "<p x=1/y='2' =z w>  two\r\n words </P>\n<script>if (a<b) s=\"</p>\";</script><br/>",
        "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"A &amp; B\"></object>",
        "a<b>c<d e",
        "<style>a",
    };
    // Indexed by the view's Kind, so this order has to follow the enum order.
    static const char* const kinds[] = {"text", "tag", "comment", "script"};
    for (const QByteArray& html : inputs) {
        // Each input is parsed with and without the declaration check, and Execute and Scan must
        // agree in both modes.
        for (const bool check : {false, true}) {
            THTMLParser parser;
            parser.Memory = html;
            parser.SetCheckDeclaration(check);
            Lines errors;
            parser.SetOnOnHTMLParseError([&errors](const QByteArray& AErrorInfo, const QByteArray& ARaw) {
                errors.push_back((AErrorInfo + '|' + ARaw).toStdString());
            });
            parser.Execute();
            const Lines items = DescribeItems(parser);
            const Lines executeErrors = errors;
            errors.clear();
            Lines scanned;
            parser.Scan([&scanned](const THTMLItemView& AItem) {
                QByteArray line = QByteArray(kinds[AItem.Kind]) + '|';
                if (AItem.Kind != THTMLItemView::Tag) {
                    scanned.push_back((line + AItem.Bytes.toByteArray()).toStdString());
                    return;
                }
                line += AItem.Name.toByteArray();
                // A tag view's Bytes start with its name, so parameters are read from the name's
                // length on, and only if more bytes follow.
                if (AItem.Name.size() < AItem.Bytes.size()) {
                    formats::forEachHtmlParam(
                        AItem.Bytes, AItem.Name.size(), [&line](const formats::HtmlParamRuns& AParam) {
                            // Keyless parameters are skipped to match the tags Execute builds,
                            // which drop them.
                            if (!AParam.key.isEmpty())
                                line += '|' + AParam.key.toByteArray() + '=' + AParam.value.toByteArray();
                        });
                }
                scanned.push_back(line.toStdString());
            });
            // Scan leaves the parsed list empty even after an Execute on the same parser.
            EXPECT_TRUE(parser.parsed.empty());
            EXPECT_EQ(scanned, items) << html.toStdString();
            // A parameter without key is reported by the tags Execute builds, not by a scan.
            Lines faults = executeErrors;
            std::erase_if(faults, [](const std::string& AError) { return AError.starts_with("Key not"); });
            EXPECT_EQ(errors, faults) << html.toStdString();
        }
    }
}

TEST(HTMLMiniParserSafety, ANulByteIsAnOrdinaryByte)
{
    const QByteArray nul(1, '\0');
    // NUL bytes inside a quoted value, after a tag and inside a comment must neither end the item
    // nor the buffer.
    const ParseRun run = Parse("<a x=\"" + nul + ">\"" + nul + "y>" + nul + "t<!--" + nul + "-->");
    EXPECT_EQ(run.items, (Lines{"tag|a|x=" + nul.toStdString() + ">\"" + nul.toStdString() + "y",
                                "text|" + nul.toStdString() + "t", "comment|" + nul.toStdString()}));
    // With the declaration check on, a leading NUL is kept as text before body.
    EXPECT_EQ(Parse(nul + "<body>", true).items, (Lines{"text|" + nul.toStdString(), "tag|body"}));
}

TEST(HTMLMiniParserSafety, SearchesStayInsideTheBuffer)
{
    // The bytes after each buffer would close what the buffer leaves open.
    struct Case
    {
        const char* bytes;
        qsizetype size;
        std::string error;
    };
    // Each size cuts the string just before the bytes that would close the open item, so a search
    // running past the buffer would find a close and report nothing; raw texts are cut to the
    // buffer too.
    const Case cases[] = {
        {"<a b>", 4, "> not found|<a b"},
        {"<a x=\"y\">", 7, "> not found|<a x=\"y"},
        {"<!-- -->", 6, "> not found|<!-- -"},
        {"<%%>", 3, "> not found|<%%"},
        {"<script></script>", 10, "</script> not match|</"},
    };
    for (const Case& c : cases) {
        THTMLParser parser;
        parser.SetCheckDeclaration(false);
        // fromRawData keeps the original bytes right behind the buffer in memory, which is what
        // makes an overrun visible.
        parser.Memory = QByteArray::fromRawData(c.bytes, c.size);
        Lines errors;
        parser.SetOnOnHTMLParseError([&errors](const QByteArray& AErrorInfo, const QByteArray& ARaw) {
            errors.push_back((AErrorInfo + '|' + ARaw).toStdString());
        });
        parser.Execute();
        EXPECT_EQ(errors, Lines{c.error}) << c.bytes;
    }
}

TEST(HTMLMiniParserSafety, MoreThan16MiBIsTooLarge)
{
    // One byte over MaxMemorySize gives no items and "too large" with empty raw bytes; exactly
    // MaxMemorySize is parsed as one text.
    const ParseRun tooLarge = Parse(QByteArray(THTMLParser::MaxMemorySize + 1, 'x'));
    EXPECT_EQ(tooLarge.items, Lines());
    EXPECT_EQ(tooLarge.errors, Lines{"too large|"});

    const ParseRun largest = Parse(QByteArray(THTMLParser::MaxMemorySize, 'x'));
    EXPECT_EQ(largest.items.size(), 1u);
    EXPECT_EQ(largest.errors, Lines());
}

TEST(HTMLMiniParserSafety, MoreThanAMillionItemsIsTooLarge)
{
    THTMLParser parser;
    parser.SetCheckDeclaration(false);
    Lines errors;
    parser.SetOnOnHTMLParseError([&errors](const QByteArray& AErrorInfo, const QByteArray& ARaw) {
        errors.push_back((AErrorInfo + '|' + ARaw).toStdString());
    });
    // MaxItemCount copies of "<a>" fill the limit exactly without a fault.
    parser.Memory = QByteArray("<a>").repeated(qsizetype(THTMLParser::MaxItemCount));
    parser.Execute();
    EXPECT_EQ(parser.parsed.size(), THTMLParser::MaxItemCount);
    EXPECT_EQ(errors, Lines());

    parser.Memory += "b";
    // One extra text item raises "too large", and the list stays at MaxItemCount rather than being
    // cleared.
    parser.Execute();
    EXPECT_EQ(parser.parsed.size(), THTMLParser::MaxItemCount);
    EXPECT_EQ(errors, Lines{"too large|"});
}
