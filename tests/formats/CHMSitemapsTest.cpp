/*
 * Builds compiled-help sitemaps as text, serves them from an in-memory provider, and checks the
 * tab-separated lines that TCHMReader makes of contents and index files. ChmSitemapEntry and
 * ChmMergingSitemap write the sitemap markup. ChmHelpFiles stores each help file with a single
 * toc.hhc and opens a fresh reader for every query. ChmLines turns the reader's string lists into
 * plain lists so whole results compare in one expectation. The tests cover line fields and
 * nesting, how merged help files are expanded, cycles and the depth limit of merges, and index
 * keywords.
 */
#include "formats/CHMReader.h"

#include "tests/formats/FakeChmStorage.h"

#include <gtest/gtest.h>

using namespace chmtest;

namespace {

// Writes one LI/OBJECT sitemap item with a param tag per pair, in the given order; names and
// values are pasted in unescaped, so entities such as &amp; reach the reader as written.
QByteArray ChmSitemapEntry(const QList<std::pair<QByteArray, QByteArray>>& AParams)
{
    QByteArray entry = "<LI><OBJECT type=\"text/sitemap\">";
    for (const auto& [name, value] : AParams)
        entry += "<param name=\"" + name + "\" value=\"" + value + "\">";
    return entry + "</OBJECT>\n";
}

// A sitemap with one topic (t.htm) followed by a Merge entry naming AMerged's toc.hhc, which lets
// tests chain help files into each other.
QByteArray ChmMergingSitemap(const QByteArray& ACaption, const QByteArray& AMerged)
{
    return "<UL>" + ChmSitemapEntry({{"Name", ACaption}, {"Local", "t.htm"}}) +
           ChmSitemapEntry({{"Merge", AMerged + "::/toc.hhc"}}) + "</UL>";
}

// Copies each line into a QList so EXPECT_EQ can compare a whole result against a list literal.
QList<QByteArray> ChmLines(const TAnsiStringList& AList)
{
    QList<QByteArray> lines;
    for (const QByteArray& line : AList)
        lines.append(line);
    return lines;
}

struct ChmHelpFiles
{
    // Shared with every reader that Contents creates, so all files added so far are visible to
    // each query.
    std::shared_ptr<FakeChmProvider> provider = std::make_shared<FakeChmProvider>();

    void Add(const QString& AName, const QByteArray& AToc)
    {
        provider->add(AName, {{QStringLiteral("toc.hhc"), AToc}});
    }

    // A failed OpenFile is only recorded and GetHHC is still called, so the expected lines show
    // what the reader returns in that state too.
    QList<QByteArray> Contents(const QString& AName, bool AIncludeMerged)
    {
        TCHMReader reader(provider);
        EXPECT_TRUE(reader.OpenFile(AName));
        return ChmLines(*reader.GetHHC(QStringLiteral("toc.hhc"), AIncludeMerged));
    }
};

} // namespace

TEST(CHMSitemaps, ContentsLinesByKindAndLevel)
{
    // The nested UL puts three entries one level deeper; the last four top-level entries test
    // merges with and without a caption, a Merge value with no "::" part, and a topic with no
    // Name.
    const QByteArray toc =
        "<html><body><UL>\n" +
        ChmSitemapEntry({{"Name", "Intro"}, {"Local", "intro.htm"}, {"ImageNumber", "11"}}) + "<UL>\n" +
        ChmSitemapEntry({{"Name", "Deeper &amp; more"}, {"Local", "sub/a%20b.htm"}, {"WindowName", "win"}}) +
        ChmSitemapEntry({{"Name", "Secure"}, {"Local", "https://example.com/a/b"}}) +
        ChmSitemapEntry({{"Name", "Elsewhere"}, {"Local", "ms-its:x.chm::/t.htm"}}) + "</UL>\n" +
        ChmSitemapEntry({{"Name", "Heading"}}) + ChmSitemapEntry({{"Merge", "other.chm::/toc.hhc"}}) +
        ChmSitemapEntry({{"Name", "Named"}, {"Merge", "sub/named.chm::/toc.hhc"}}) +
        ChmSitemapEntry({{"Merge", "nothing.chm"}}) + ChmSitemapEntry({{"Local", "nocaption.htm"}}) + "</UL>";
    ChmHelpFiles files;
    files.Add(QStringLiteral("/help/main.chm"), toc);
    // Fields are caption, topic, image number and a last field that the expectations set to 1 for
    // a local page, 4 for https, 2 for ms-its, 0 for a heading without a topic and 9 for a merge.
    // Each nesting level adds a leading tab. Entities and %20 are decoded, '/' becomes '\', and
    // WindowName is added after '>'. A merge without a caption takes the file name, and its path
    // resolves against /help/. "nothing.chm" (no "::") and the nameless topic give no line.
    EXPECT_EQ(files.Contents(QStringLiteral("/help/main.chm"), false),
              QList<QByteArray>({"Intro\tintro.htm\t11\t1", "\tDeeper & more\tsub\\a b.htm>win\t\t1",
                                 "\tSecure\thttps://example.com/a/b\t\t4",
                                 "\tElsewhere\tms-its:x.chm::\\t.htm\t\t2", "Heading\t\t\t0",
                                 "other.chm\t/help/other.chm\t0\t9", "Named\t/help/sub/named.chm\t0\t9"}));
}

TEST(CHMSitemaps, MergedHelpFilesThatExistTakeThePlaceOfTheirLine)
{
    ChmHelpFiles files;
    files.Add(QStringLiteral("/help/main.chm"), "<UL>" + ChmSitemapEntry({{"Merge", "other.chm::/toc.hhc"}}) +
                                                    ChmSitemapEntry({{"Merge", "missing.chm::/toc.hhc"}}) +
                                                    "</UL>");
    files.Add(QStringLiteral("/help/other.chm"),
              "<UL>" + ChmSitemapEntry({{"Name", "Other"}, {"Local", "o.htm"}}) +
                  ChmSitemapEntry({{"Name", "Web"}, {"Local", "http://w/"}}) + "</UL>");
    // other.chm's lines replace the merge line one level deeper, with local topics prefixed by
    // "/help/other.chm::" and the web link left as it is; missing.chm stays a merge line.
    EXPECT_EQ(files.Contents(QStringLiteral("/help/main.chm"), true),
              QList<QByteArray>({"\tOther\t/help/other.chm::\\o.htm\t\t1", "\tWeb\thttp://w/\t\t4",
                                 "missing.chm\t/help/missing.chm\t0\t9"}));
}

TEST(CHMSitemaps, SelfAndMutualMergesEndWithTheirLine)
{
    ChmHelpFiles files;
    files.Add(QStringLiteral("/help/self.chm"), ChmMergingSitemap("Self", "self.chm"));
    files.Add(QStringLiteral("/help/a.chm"), ChmMergingSitemap("A", "b.chm"));
    files.Add(QStringLiteral("/help/b.chm"), ChmMergingSitemap("B", "a.chm"));
    // A file already being expanded is not opened again. self.chm keeps its own merge line, and
    // a→b→a stops at a's merge line inside b.
    EXPECT_EQ(files.Contents(QStringLiteral("/help/self.chm"), true),
              QList<QByteArray>({"Self\tt.htm\t\t1", "self.chm\t/help/self.chm\t0\t9"}));
    EXPECT_EQ(
        files.Contents(QStringLiteral("/help/a.chm"), true),
        QList<QByteArray>({"A\tt.htm\t\t1", "\tB\t/help/b.chm::\\t.htm\t\t1", "\ta.chm\t/help/a.chm\t0\t9"}));
}

TEST(CHMSitemaps, MergesNestEightDeep)
{
    ChmHelpFiles files;
    // c11 merges c12, which is never added, so the chain has twelve files and one more merge.
    for (int file = 0; file < 12; ++file) {
        files.Add(
            QStringLiteral("/help/c%1.chm").arg(file),
            ChmMergingSitemap("T" + QByteArray::number(file), "c" + QByteArray::number(file + 1) + ".chm"));
    }
    const QList<QByteArray> lines = files.Contents(QStringLiteral("/help/c0.chm"), true);
    // Ten lines are T0 through T8 followed by c9's merge line: eight merges are expanded and the
    // ninth stays unexpanded.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[8], QByteArray("\tT8\t/help/c8.chm::\\t.htm\t\t1"));
    EXPECT_EQ(lines[9], QByteArray("\tc9.chm\t/help/c9.chm\t0\t9"));
}

TEST(CHMSitemaps, IndexKeywordsBelowTheTopLevelFollowTheirTopKeyword)
{
    // A top-level keyword "Files" with two subkeywords, one of which has two Names and two Locals.
    // "files" differs only in case and repeats open.htm. "No topic" has no Local.
    const QByteArray words = "<UL>" + ChmSitemapEntry({{"Name", "Files"}, {"Local", "open.htm"}}) + "<UL>" +
                             ChmSitemapEntry({{"Name", "Open"}, {"Local", "open.htm"}}) +
                             ChmSitemapEntry({{"Name", "Save &amp; close"},
                                              {"Name", "Title"},
                                              {"Local", "./dir/save%20it.htm"},
                                              {"Local", "/other.htm"}}) +
                             "</UL>" + ChmSitemapEntry({{"Name", "files"}, {"Local", "open.htm"}}) +
                             ChmSitemapEntry({{"Name", "No topic"}}) + "</UL>";
    auto provider = std::make_shared<FakeChmProvider>();
    provider->add(QStringLiteral("i.chm"),
                  {{QStringLiteral("words.hhk"), words},
                   {QStringLiteral("more.HHK"),
                    "<UL>" + ChmSitemapEntry({{"Name", "More"}, {"Local", "m.htm"}}) + "</UL>"}});
    TCHMReader reader(provider);
    ASSERT_TRUE(reader.OpenFile(QStringLiteral("i.chm")));
    const std::unique_ptr<formats::ChmIndexList> index = reader.GetHHK(QString());
    // With no file name, topics from both .hhk entries are collected whatever the extension's
    // case. open.htm appears once even though three keywords point at it. "./" and a leading "/"
    // are dropped, %20 is decoded and '/' becomes '\'. "No topic" adds nothing.
    ASSERT_EQ(ChmLines(*index), QList<QByteArray>({"open.htm", "dir\\save it.htm", "other.htm", "m.htm"}));
    // Keywords are indexed by topic number. A subkeyword is written as "Top\tSub", only the first
    // Name counts, and the case-only duplicate "files" does not appear as its own keyword.
    EXPECT_EQ(ChmLines(index->Keywords(0)), QList<QByteArray>({"Files", "Files\tOpen"}));
    EXPECT_EQ(ChmLines(index->Keywords(1)), QList<QByteArray>({"Files\tSave & close"}));
    EXPECT_EQ(ChmLines(index->Keywords(2)), QList<QByteArray>({"Files\tSave & close"}));
    // Asking for a single index file by name gives only that file's topics.
    EXPECT_EQ(ChmLines(*reader.GetHHK(QStringLiteral("more.HHK"))), QList<QByteArray>({"m.htm"}));
}
