/*
 * Tests the HTML importer that turns a page into topic rich text. Link and style rules are checked
 * on their own, then whole pages for paragraphs, lists, tables, variables and project changes, and
 * finally the limits on table cells, on nesting and on which files or network addresses get read.
 * The fixture's Import loads HTML from memory and converts it into one shared document, which
 * Texts lists with 'P:' before each paragraph start. A loopback listener detects any attempt to
 * fetch the remote addresses that a test page names.
 */
#include "topic/QZRVImporter.h"

#include "project/model/QZProjectDescriptor.h"
#include "project/store/QZDataAbstractionLayer.h"
#include "richtext/model/RVData.h"
#include "richtext/model/RVMarkerItem.h"
#include "richtext/model/RVStyle.h"
#include "richtext/model/RVTable.h"
#include "topic/QZLinkRef.h"
#include "topic/QZTopicDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QStringList Texts(const rv::TCustomRVData& data)
{
    QStringList texts;
    for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo)
        texts.append((data.IsParaStart(itemNo) ? QStringLiteral("P:") : QString()) +
                     data.GetItemText(itemNo));
    return texts;
}

class QZRVImporterTest : public ::testing::Test
{
protected:
    TQZRVImporter Importer{nullptr};
    TQZTopicDocument Document;

    rv::TCustomRVData& Import(const char* html)
    {
        Importer.HTML().LoadFromMemory(QByteArray(html));
        Importer.HTMLtoRVF(Document);
        return Document.RVData();
    }
};

TEST(QZRVImportRules, LinkAddressesGiveKindAndData)
{
    // In these cases a _blank target is kept as W= and a named frame is dropped; '#' gives an
    // anchor A=; 'file:' with one slash becomes a file link without the scheme, while three
    // slashes stay an internet link; a file extension gives a file link and other relative names a
    // topic link; javascript: is kept as raw script; CR, LF and the escape character are removed,
    // so they cannot add data lines.
    const struct
    {
        const char* url;
        const char* target;
        TQZObjectType kind;
        const char* data;
    } cases[] = {
        {"mailto:a", "", otInternetLink, "T=mailto:a"},
        {"mailto:a", "_blank", otInternetLink, "T=mailto:a|W=_blank"},
        {"mailto:a", "main", otInternetLink, "T=mailto:a"},
        {"#sec2", "", otTopicLink, "A=sec2"},
        {"intro.htm#sec2", "", otTopicLink, "T=intro.htm|A=sec2"},
        {"file:/c:/x.doc", "", otFileLink, "T=c:/x.doc"},
        {"file:///c:/x.doc", "", otInternetLink, "T=file:///c:/x.doc"},
        {"manual.pdf", "", otFileLink, "T=manual.pdf"},
        {"page", "", otTopicLink, "T=page"},
        {"12345.123", "", otTopicLink, "T=12345.123"},
        {"javascript:run()", "", otHTMLScript, "javascript:run()"},
        {"https://x.org/a\r\nA=b\x1b", "_top", otInternetLink, "T=https://x.org/aA=b|W=_top"},
    };
    for (const auto& c : cases) {
        // The kind starts as otPicture so that every case has to set it.
        TQZObjectType kind = otPicture;
        QStringList data;
        HTMLLinkRule(QString::fromLatin1(c.url), QString::fromLatin1(c.target), kind, data);
        EXPECT_EQ(kind, c.kind) << c.url;
        EXPECT_EQ(data.join(QLatin1Char('|')), QString::fromLatin1(c.data)) << c.url;
    }
}

TEST(QZRVImportRules, ConditionsAndBlockStyleNames)
{
    // Condition names map to output kinds: 'Online' lists the online formats, 'print' gives PRINT
    // and PDF, and an empty string gives an empty list.
    EXPECT_EQ(HTMLConditionBuildList(QStringLiteral("Online, Mac")),
              QStringLiteral("CHM,HLP,HXS,HTML,EBOOK,MAC"));
    EXPECT_EQ(HTMLConditionBuildList(QStringLiteral("print")), QStringLiteral("PRINT,PDF"));
    EXPECT_EQ(HTMLConditionBuildList(QString()), QString());

    // The class becomes a suffix after '_' and the id is dropped; true ignores the class; an empty
    // class leaves the plain name; pre maps to 'Code Example' whatever its class, and table to
    // Normal.
    EXPECT_EQ(HTMLBlockStyleName(QStringLiteral("p.note#intro"), false), QStringLiteral("Normal_note"));
    EXPECT_EQ(HTMLBlockStyleName(QStringLiteral("p.note#intro"), true), QStringLiteral("Normal"));
    EXPECT_EQ(HTMLBlockStyleName(QStringLiteral("h2.#"), false), QStringLiteral("Heading2"));
    EXPECT_EQ(HTMLBlockStyleName(QStringLiteral("h3.x#"), false), QStringLiteral("Heading3_x"));
    EXPECT_EQ(HTMLBlockStyleName(QStringLiteral("pre.sample#x"), false), QStringLiteral("Code Example"));
    EXPECT_EQ(HTMLBlockStyleName(QStringLiteral("table.grid#"), false), QStringLiteral("Normal_grid"));
}

TEST_F(QZRVImporterTest, LineBreaksSpacesAndTrailingBlanks)
{
    // Each <br> starts a new paragraph, so two of them leave an empty one; &nbsp; becomes a plain
    // space and trailing blanks are dropped.
    EXPECT_EQ(Texts(Import("<p>a<br><br>b&nbsp;c   </p>")),
              QStringList({QStringLiteral("P:a"), QStringLiteral("P:"), QStringLiteral("P:b c")}));
}

TEST_F(QZRVImporterTest, NestedListsShareAListStyleUntilBothEnd)
{
    rv::TCustomRVData& data = Import("<ul><li>a<ul><li>b</li></ul></li></ul><ul><li>c</li></ul>");
    std::vector<rv::TRVMarkerItemInfo*> markers;
    for (int itemNo = 0; itemNo < data.ItemCount(); ++itemNo)
        if (auto* marker = dynamic_cast<rv::TRVMarkerItemInfo*>(&data.GetItem(itemNo)))
            markers.push_back(marker);
    ASSERT_EQ(markers.size(), 3u);
    // The inner list is level 1 of the outer list's style, which therefore has two levels; the
    // separate list after both end gets a new style.
    EXPECT_EQ(markers[1]->ListNo, markers[0]->ListNo);
    EXPECT_EQ(markers[1]->Level, 1);
    EXPECT_NE(markers[2]->ListNo, markers[0]->ListNo);
    EXPECT_EQ(Document.Style().ListStyles()[markers[0]->ListNo].Levels.size(), 2u);
}

TEST_F(QZRVImporterTest, TablesClampSpansAndFlattenAsBase)
{
    rv::TCustomRVData& data =
        Import(R"(<table id="t"><tr><td rowspan="99">a</td><td colspan="5000">b</td></tr>
                                        <tr><td>c</td></tr></table>)");
    ASSERT_EQ(data.ItemCount(), 2);
    EXPECT_EQ(TQZLinkRef(data.GetItem(0)).DataString(), QStringLiteral("A=t\r\n"));
    auto* table = rv::TableItemAt(data, 1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->RowCount(), 2);
    EXPECT_EQ(table->Cells(0, 0)->RowSpan, 2);
    EXPECT_EQ(table->Cells(0, 1)->ColSpan, 1000);
    EXPECT_EQ(table->Cells(1, 1)->GetItemText(0), QStringLiteral("c"));

    // Looking up 'T' finds the element with id 't', so case is ignored; converting only that
    // element flattens its cells into paragraphs.
    const TQZHTMLElement* base = Importer.FindBlockElement(QStringLiteral("T"));
    ASSERT_NE(base, nullptr);
    Importer.HTMLtoRVF(Document, base);
    EXPECT_EQ(Texts(Document.RVData()),
              QStringList({QStringLiteral("P:a"), QStringLiteral("P:b"), QStringLiteral("P:c")}));
}

// Spans count as the cells they cover, in all tables of the page together; beyond the cap the
// page imports nothing.
TEST_F(QZRVImporterTest, TableCellsAreCappedPerImport)
{
    const auto rows = [](int count, const QByteArray& cell) -> QByteArray {
        QByteArray html = "<table>";
        for (int row = 0; row < count; ++row)
            html += "<tr>" + cell + "</tr>";
        return html + "</table>";
    };
    // Cells counted: 101 × 1000 = 101000; 60 × 1000 twice = 120000 across two tables; 2 × 1000
    // outer plus 2 × 99 × 1000 nested = 200000; and 100001 single cells. Each is above 100000, so
    // even the paragraph before the table is dropped.
    const QByteArray pages[] = {
        "<p>before</p>" + rows(101, "<td colspan=\"1000\">x</td>"),
        rows(60, "<td colspan=\"1000\">x</td>") + rows(60, "<td colspan=\"1000\">y</td>"),
        rows(2, "<td colspan=\"1000\">" + rows(99, "<td colspan=\"1000\">z</td>") + "</td>"),
        rows(100001, "<td/>"),
    };
    for (const QByteArray& page : pages) {
        EXPECT_EQ(Import(page.constData()).ItemCount(), 0);
        EXPECT_EQ(Importer.HTML().Error(),
                  QStringLiteral("The page holds more than 100000 table cells; nothing was imported."));
    }
    // 99 × 1000 = 99000 stays below the cap, imports one table item and clears the earlier error.
    EXPECT_EQ(Import(rows(99, "<td colspan=\"1000\">x</td>").constData()).ItemCount(), 1);
    EXPECT_TRUE(Importer.HTML().Error().isEmpty());
}

TEST_F(QZRVImporterTest, AVariableEndDeletesOnlyBackToAStartOfThisConversion)
{
    // An end marker with no start in this conversion removes nothing.
    EXPECT_EQ(Texts(Import("<p>keep <input type='rh-variable_end'>this</p>")),
              QStringList({QStringLiteral("P:keep this")}));
    // A start and end pair replaces the text between them with the variable; the name 'keywords'
    // maps to TOPIC_KEYWORDS.
    EXPECT_EQ(
        Texts(Import("<p>x <input type='rh-variable_start' name='keywords'>old<input "
                     "type='rh-variable_end'> y</p>")),
        QStringList({QStringLiteral("P:x "), QStringLiteral("<%TOPIC_KEYWORDS%>"), QStringLiteral(" y")}));
}

TEST(QZRVImportProject, VariablesAndStyleClassesAreMadeOnlyWhenTheCallerAllows)
{
    const QByteArray page = "<p class='tip'><input type='rh-variable_start' name='product' value='Lingrove'>"
                            "Lingrove<input type='rh-variable_end'></p>";
    // The text becomes the variable either way; only when AllowProjectChanges is true are the
    // project variable, with its value, and the Normal_tip style created in the store.
    for (const bool allow : {false, true}) {
        TQZDataAbstractionLayer store;
        TQZRVImporter importer(&store);
        importer.AllowProjectChanges = allow;
        importer.ImportOptions.Include(ioMarkdown);
        importer.HTML().LoadFromMemory(page);
        TQZTopicDocument document;
        importer.HTMLtoRVF(document);
        EXPECT_EQ(document.RVData().GetItemText(0), QStringLiteral("<%PRODUCT%>"));
        TQZVariableItem* variable = store.Project().Variables().FindItem(QStringLiteral("PRODUCT"));
        EXPECT_EQ(variable != nullptr, allow);
        EXPECT_EQ(variable ? variable->Value() : QString(), allow ? QStringLiteral("Lingrove") : QString());
        EXPECT_EQ(store.Project().Styles().FindItem(QStringLiteral("Normal_tip")) != nullptr, allow);
    }
}

TEST_F(QZRVImporterTest, DeepNestingIsCapped)
{
    QByteArray html;
    // This builds 5000 levels of div and span; the conversion must return and make at most one
    // item.
    for (int depth = 0; depth < 5000; ++depth)
        html += "<div><span>";
    html += "deep";
    Importer.HTML().LoadFromMemory(html);
    Importer.HTMLtoRVF(Document);
    EXPECT_LE(Document.RVData().ItemCount(), 1);
}

// A listener on a loopback port that tells whether anything connected.
class LoopbackListener
{
public:
    LoopbackListener()
    {
        // Binding to port 0 lets the system pick a free loopback port, which getsockname reads
        // back; non-blocking mode makes accept return at once.
        FSocket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(FSocket, 8);
        socklen_t length = sizeof address;
        getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length);
        FPort = ntohs(address.sin_port);
        fcntl(FSocket, F_SETFL, O_NONBLOCK);
    }
    ~LoopbackListener() { close(FSocket); }
    int Port() const { return FPort; }
    // Accepts one pending connection if there is one, closes it and reports whether it existed.
    bool Connected() const
    {
        const int peer = accept(FSocket, nullptr, nullptr);
        if (peer >= 0)
            close(peer);
        return peer >= 0;
    }

private:
    int FSocket = -1;
    int FPort = 0;
};

TEST_F(QZRVImporterTest, FetchesNothingAndReadsOnlyPicturesBelowThePage)
{
    LoopbackListener listener;
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("a/b/page")));
    QFile::copy(QStringLiteral(LINGROVE_TEST_DATA "/topic/html/img/a.png"),
                root.filePath(QStringLiteral("secret.png")));
    QFile::copy(QStringLiteral(LINGROVE_TEST_DATA "/topic/html/img/a.png"),
                root.filePath(QStringLiteral("a/b/page/own.png")));
    const QString remote = QStringLiteral("http://127.0.0.1:%1/").arg(listener.Port());
    // The page names remote style sheets, scripts, imports, a background image, a frame, an object
    // and an image, all on the listener; it also names pictures that leave the page folder through
    // parent steps or an absolute path, and one that sits beside the page.
    const QString page =
        QStringLiteral("<html><head><link rel='stylesheet' href='%1s.css'>"
                       "<script src='%1s.js'></script>"
                       "<style>@import url(%1i.css); p { background-image: url(%1b.png) }</style>"
                       "</head><body><iframe src='%1f.htm'></iframe><object data='%1o.swf'></object>"
                       "<p><img src='%1r.png'><img src='../../../secret.png'>"
                       "<img src='/etc/passwd'><img src='own.png'></p></body></html>")
            .arg(remote);
    QFile file(root.filePath(QStringLiteral("a/b/page/page.htm")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(page.toUtf8());
    file.close();

    // Loaded from a file, the page has a folder, so only own.png below it is read and no
    // connection is made.
    ASSERT_TRUE(Importer.HTML().LoadFromFile(file.fileName()));
    Importer.HTMLtoRVF(Document);
    EXPECT_FALSE(listener.Connected());
    ASSERT_EQ(Importer.Images().size(), 1);
    EXPECT_TRUE(Importer.Images()[0].endsWith(QLatin1String("own.png")));

    // Loaded from memory, the page has no folder, so no picture is read at all.
    Importer.Clear();
    Importer.HTML().LoadFromMemory(page.toUtf8());
    Importer.HTMLtoRVF(Document);
    EXPECT_TRUE(Importer.Images().isEmpty());
    EXPECT_FALSE(listener.Connected());
}

} // namespace
