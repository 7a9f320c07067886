/*
 * Checks how TCHMReader turns a keyword B-tree into keyword and topic lines. Each test builds the
 * tree from 2048-byte blocks, joins it to the topic and URL tables of ChmTopicTables, serves the
 * result through a FakeChmProvider and reads it back with GetKeywords or GetAKeywords. The
 * expected lines show that keywords come out sorted and that paths lose their leading slash and
 * take backslashes. The block walk stops at the header's last block, at a missing successor, at
 * the end of the tree or at an entry that does not fit.
 */
#include "formats/CHMReader.h"

#include "tests/formats/FakeChmStorage.h"

#include <gtest/gtest.h>

using namespace chmtest;

namespace {

struct ChmKeywordEntry
{
    QString keyword;
    QList<quint32> topics;
    bool seeAlso = false;
};

// The 12-byte header holds a zero word, the entry count, an all-ones dword and ANext, the index of
// the following block. Each entry is the keyword in UTF-16 with a zero terminator, then the
// see-also flag, the topic count and the topic indices.
QByteArray ChmKeywordBlock(quint32 ANext, const QList<ChmKeywordEntry>& AEntries)
{
    QByteArray block = word(0) + word(quint16(AEntries.size())) + dword(0xFFFFFFFF) + dword(ANext);
    for (const ChmKeywordEntry& entry : AEntries) {
        for (const QChar unit : entry.keyword)
            block += word(unit.unicode());
        block += word(0) + word(entry.seeAlso ? 1 : 0) + word(0) + dword(0) + dword(0) +
                 dword(entry.topics.size());
        for (const quint32 topic : entry.topics)
            block += dword(topic);
        block += dword(0) + dword(0);
    }
    block.resize(2048, '\0');
    return block;
}

QByteArray ChmKeywordTree(qint32 ALastBlock, const QList<QByteArray>& ABlocks)
{
    // The header is zeroed except for the last-block index at byte 26, and the blocks follow it in
    // order, so block n starts at byte 76 + 2048 n.
    QByteArray tree(76, '\0');
    qToLittleEndian(quint32(ALastBlock), tree.data() + 26);
    for (const QByteArray& block : ABlocks)
        tree += block;
    return tree;
}

// Topic 0 is "/a.htm", topic 1 "b/c.htm"; topic 2 points past "#URLTBL".
ChmFiles ChmTopicTables()
{
    QByteArray urlStrings;
    QByteArray urlTable;
    // Each 12-byte URL entry keeps a string offset as its third dword, and each path follows 8
    // zero bytes, so "/a.htm" has offset 0 and "b/c.htm" has offset 15.
    for (const QByteArray& path : {QByteArray("/a.htm"), QByteArray("b/c.htm")}) {
        urlTable += dword(0) + dword(0) + dword(quint32(urlStrings.size()));
        urlStrings += QByteArray(8, '\0') + path + '\0';
    }
    QByteArray topics;
    // A topic's third dword is an offset into urlTable: 0 and 12 pick its two entries, while 4000
    // lies past its 24 bytes.
    for (const quint32 url : {0u, 12u, 4000u})
        topics += dword(0) + dword(0) + dword(url) + dword(0);
    return {{QStringLiteral("#TOPICS"), topics},
            {QStringLiteral("#URLTBL"), urlTable},
            {QStringLiteral("#URLSTR"), urlStrings}};
}

QStringList ChmKeywordLines(const ChmFiles& ATree, bool AReverse = false, bool AAssociative = false)
{
    auto provider = std::make_shared<FakeChmProvider>();
    provider->add(QStringLiteral("k.chm"), ChmTopicTables() + ATree);
    TCHMReader reader(provider);
    EXPECT_TRUE(reader.OpenFile(QStringLiteral("k.chm")));
    delphi::TStringList lines;
    if (AAssociative)
        reader.GetAKeywords(lines, AReverse);
    else
        reader.GetKeywords(lines, AReverse);
    EXPECT_EQ(lines.NameValueSeparator(), u'\t');
    QStringList result;
    for (const QString& line : lines)
        result.append(line);
    return result;
}

const QString kChmKeywordTable = QStringLiteral("$WWKeywordLinks\\BTree");

const QByteArray kChmFirstBlock =
    ChmKeywordBlock(1, {{"Files", {0, 1}}, {"See", {0}, true}, {"Zeta", {2, 9, 0}}});
const QByteArray kChmSecondBlock = ChmKeywordBlock(0xFFFFFFFF, {{"Alpha", {1}}});

} // namespace

TEST(CHMKeywords, TopicsOfEachKeywordSortedAndSeeAlsoAndStrayTopicsLeftOut)
{
    const ChmFiles tree = {{kChmKeywordTable, ChmKeywordTree(1, {kChmFirstBlock, kChmSecondBlock})}};
    // Alpha from the second block sorts first, and the see-also entry See is left out. Zeta keeps
    // only topic 0, because topic 2's URL offset is past "#URLTBL" and topic 9 is past the three
    // topics.
    EXPECT_EQ(ChmKeywordLines(tree),
              QStringList({"Alpha\tb\\c.htm", "Files\ta.htm", "Files\tb\\c.htm", "Zeta\ta.htm"}));
    EXPECT_EQ(ChmKeywordLines(tree, true),
              QStringList({"a.htm\tFiles", "a.htm\tZeta", "b\\c.htm\tAlpha", "b\\c.htm\tFiles"}));
    EXPECT_TRUE(ChmKeywordLines(tree, false, true).isEmpty());
    EXPECT_EQ(ChmKeywordLines(
                  {{QStringLiteral("$WWAssociativeLinks\\BTree"), ChmKeywordTree(0, {kChmSecondBlock})}},
                  false, true),
              QStringList({"Alpha\tb\\c.htm"}));
}

TEST(CHMKeywords, TheWalkStopsAtTheLastBlockTheEndOrTheFirstEntryThatDoesNotFit)
{
    const QByteArray open = ChmKeywordBlock(7, {{"Alpha", {1}}});
    QByteArray damaged = ChmKeywordBlock(0xFFFFFFFF, {{"Alpha", {1}}});
    // The entry claims more topics than the tree holds, none of them in "#TOPICS".
    qToLittleEndian(quint32(0x7FFFFFFF), damaged.data() + 12 + 12 + 12);
    // Byte 36 is the topic count: 12 header bytes, then "Alpha" and its terminator in 12, then the
    // four fields before the count in 12. From byte 40 onward every topic index reads as
    // 0xFFFFFFFF.
    damaged.replace(40, damaged.size() - 40, QByteArray(damaged.size() - 40, '\xFF'));
    const QStringList firstBlock = {"Files\ta.htm", "Files\tb\\c.htm", "Zeta\ta.htm"};
    const QStringList bothBlocks = QStringList({"Alpha\tb\\c.htm"}) + firstBlock;
    struct Case
    {
        const char* name;
        QByteArray tree;
        QStringList lines;
    };
    const Case cases[] = {
        {"the header's last block", ChmKeywordTree(0, {kChmFirstBlock, kChmSecondBlock}), firstBlock},
        {"no last block", ChmKeywordTree(-1, {kChmFirstBlock}), {}},
        {"a block without successor", ChmKeywordTree(5, {kChmFirstBlock, kChmSecondBlock, kChmFirstBlock}),
         bothBlocks},
        {"the end of the tree", ChmKeywordTree(1000000, {kChmFirstBlock, open}), bothBlocks},
        {"an entry that does not fit", ChmKeywordTree(1, {kChmFirstBlock, damaged}), firstBlock},
        {"a tree of one byte", QByteArray(1, '\0'), {}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ChmKeywordLines({{kChmKeywordTable, test.tree}}), test.lines) << test.name;
}
