/*
 * Tests the tree that sets a local table of contents against the main one. TocText parses a
 * compact text into TQZTopicRef items. TocPair loads the local text into TreeA and the main text
 * into TreeB and runs CompareTrees. Dump turns a tree's rows and marks back into text, so each
 * case is a string comparison. The tests cover marks and placeholders, the links between
 * counterpart rows, restoring one row with its children, and restoring everything.
 */
#include "session/TocConflictTree.h"
#include "project/model/QZTopicRef.h"

#include <gtest/gtest.h>

namespace {

// A table of contents from "1(11 12@5#b) 2": IDs in tree order, "@" a modification date,
// "#" a build, children in brackets.
class TocText
{
public:
    explicit TocText(const QString& AText) : FText(AText) {}
    // The root is a table-of-contents item, and every parsed item hangs below it.
    std::unique_ptr<TQZTopicRef> Read()
    {
        auto root = std::make_unique<TQZTopicRef>(QByteArray("toc"), qzikTableOfContents);
        ReadChildren(*root);
        return root;
    }

private:
    void ReadChildren(TQZTopicRef& AParent)
    {
        // Parsing of one level stops at ")". The caller then steps past it. For example, "1(11
        // 12@5#b) 2" gives item 1 with children 11 and 12, where 12 is dated 5 with build "b",
        // followed by item 2.
        while (FPos < FText.size() && FText[FPos] != u')') {
            if (FText[FPos] == u' ') {
                ++FPos;
                continue;
            }
            const qint64 id = Number();
            // The text's number serves as both the key and the ID. Caption and link are derived
            // from it, so rows differ only in what the text sets.
            auto item = std::make_unique<TQZTopicRef>(QByteArray::number(id), id, qztcTopic);
            item->SetCaption(QStringLiteral("Item %1").arg(id), false);
            item->SetHRef(QStringLiteral("t%1").arg(id));
            if (Take(u'@'))
                item->SetModified(double(Number()));
            if (Take(u'#'))
                item->SetBuild(QString(FText[FPos++]));
            TQZTopicRef* added = AParent.Add(std::move(item));
            // Children follow the item they belong to, in brackets.
            if (Take(u'(')) {
                ReadChildren(*added);
                ++FPos;
            }
        }
    }
    // Reads a run of digits and returns it as a number. No digits give 0.
    qint64 Number()
    {
        const qsizetype start = FPos;
        while (FPos < FText.size() && FText[FPos].isDigit())
            ++FPos;
        return FText.mid(start, FPos - start).toLongLong();
    }
    // Consumes AChar only when it is next, and reports whether it did.
    bool Take(QChar AChar)
    {
        if (FPos >= FText.size() || FText[FPos] != AChar)
            return false;
        ++FPos;
        return true;
    }

    QString FText;
    qsizetype FPos = 0;
};

// The rows below the root: "_" a placeholder, then the mark (+ only here, ! changed or
// newer, - older, ~ moved or added), children in brackets.
QString Dump(const TTocConflictRow& ARow)
{
    QStringList rows;
    for (const auto& child : ARow.Children) {
        // A row without an item is a placeholder and prints "_". A row whose mark is not in the
        // switch prints only its ID.
        QString text = child->Item ? QString::number(child->ID) : QStringLiteral("_");
        switch (child->Database) {
        case tcmOnlyHere:
            text += u'+';
            break;
        case tcmChanged:
            text += u'!';
            break;
        case tcmOlder:
            text += u'-';
            break;
        case tcmMoved:
            text += u'~';
            break;
        }
        if (child->ChildCount() > 0)
            text += u'(' + Dump(*child) + u')';
        rows << text;
    }
    return rows.join(u' ');
}

// The references are declared before the trees. The trees are therefore destroyed first and never
// outlive the items they were loaded from.
struct TocPair
{
    std::unique_ptr<TQZTopicRef> Local;
    std::unique_ptr<TQZTopicRef> Main;
    TTocConflictTree TreeA;
    TTocConflictTree TreeB;

    TocPair(const char* ALocal, const char* AMain)
        : Local(TocText(QString::fromLatin1(ALocal)).Read()), Main(TocText(QString::fromLatin1(AMain)).Read())
    {
        // The local side is loaded as a temporary TOC and the main side as a TOC copy, then both
        // are compared.
        TreeA.LoadTOC(Local.get(), qzrkTempTOC);
        TreeB.LoadTOC(Main.get(), qzrkTOCCopy);
        CompareTrees(TreeA, TreeB);
    }
};

} // namespace

TEST(TocConflictTreeTest, ComparingMarksEachDifferenceAndPutsAPlaceholderOppositeOneSidedRows)
{
    const struct
    {
        const char* name;
        const char* local;
        const char* main;
        const char* rowsA;
        const char* rowsB;
    } cases[] = {
        {"equal", "1(11 12) 2", "1(11 12) 2", "1(11 12) 2", "1(11 12) 2"},
        {"moved row at both positions", "1(11 12) 2", "1(11) 2(12)", "1(11 12+) 2(_)", "1(11 _) 2(12+)"},
        {"added by another user", "1 3", "1 2 3", "1 _ 3", "1 2+ 3"},
        {"removed by another user", "1 2 3", "1 3", "1 2+ 3", "1 _ 3"},
        {"added at the end", "1", "1 2(21)", "1 _", "1 2+(21-)"},
        {"order swapped", "1 2", "2 1", "_ 1 2+", "2+ 1 _"},
        {"main newer", "1@2", "1@5", "1-", "1!"},
        {"local newer", "1@5", "1@2", "1!", "1-"},
        {"same date, other build", "1@2#a", "1@2#b", "1!", "1-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TocPair pair(c.local, c.main);
        EXPECT_EQ(Dump(*pair.TreeA.Root()).toStdString(), c.rowsA);
        EXPECT_EQ(Dump(*pair.TreeB.Root()).toStdString(), c.rowsB);
    }
}

TEST(TocConflictTreeTest, CounterpartsAreLinkedAndDifferencesMadeVisible)
{
    TocPair pair("1(11 12) 2", "1(11) 2(12)");
    const TTocConflictRow* moved = pair.TreeA.FindID(12);
    const TTocConflictRow* mainMoved = pair.TreeB.FindID(12);

    ASSERT_NE(moved->CrossNode, nullptr);
    // Counterparts link to each other. Row 12 in TreeA links to the placeholder under 1 in TreeB,
    // and TreeB's row 12 links to the placeholder under 2 in TreeA.
    EXPECT_EQ(moved->CrossNode->CrossNode, moved);
    EXPECT_EQ(moved->CrossNode->Parent->ID, 1);
    EXPECT_EQ(mainMoved->CrossNode->Parent->ID, 2);
    // Parents holding a difference are expanded on both sides. Row 11, which differs nowhere, is
    // not.
    EXPECT_TRUE(pair.TreeA.FindID(1)->Expanded && pair.TreeA.FindID(2)->Expanded);
    EXPECT_TRUE(pair.TreeB.FindID(1)->Expanded && pair.TreeB.FindID(2)->Expanded);
    EXPECT_FALSE(pair.TreeA.FindID(11)->Expanded);
}

TEST(TocConflictTreeTest, RestoringTakesTheMainVersionIntoTheLocalTree)
{
    const struct
    {
        const char* name;
        const char* local;
        const char* main;
        qint64 restored;
        const char* rowsA;
    } cases[] = {
        {"an added row fills its placeholder", "1 3", "1 2 3", 2, "1 2+ 3"},
        {"a moved row leaves its old place", "1(11 12) 2", "1(11) 2(12)", 12, "1(11) 2(12+)"},
        {"a moved chapter keeps its children", "1(11 12(121 122)) 2", "1(11) 2(12(121 122))", 12,
         "1(11) 2(12+(121 122))"},
        {"a row with the same place stays", "1@2", "1@5", 1, "1-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TocPair pair(c.local, c.main);
        // The main row with the given ID is restored into TreeA. Afterwards, TreeA's row for it
        // links to that main row.
        RestoreRowWithChildren(pair.TreeA, pair.TreeB, pair.TreeB.FindID(c.restored));
        EXPECT_EQ(Dump(*pair.TreeA.Root()).toStdString(), c.rowsA);
        EXPECT_EQ(pair.TreeA.FindID(c.restored)->CrossNode, pair.TreeB.FindID(c.restored));
    }
}

TEST(TocConflictTreeTest, RestoringAllGivesTheMainStructureAndKeepsRowsOnlyTheLocalTreeHas)
{
    // Row 3 exists only in main and row 4 only locally. Row 12 with its child moves from under 1
    // to under 2.
    TocPair pair("1(11 12(121)) 2 4", "3 1(11) 2(12(121))");

    RestoreAllRows(pair.TreeA, pair.TreeB);

    QStringList ids;
    for (const TTocConflictRow* row : pair.TreeA.AllRows()) {
        if (row->Item)
            ids << QString::number(row->ID);
    }
    // After restoring, the rows follow main's order, and the local-only row 4 is kept at the end.
    EXPECT_EQ(ids.join(u' ').toStdString(), "3 1 11 2 12 121 4");
}
