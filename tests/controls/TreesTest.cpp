/*
 * Tests the virtual tree controls: the node tree's binary stream format, its lookups and in-place
 * editing, the grid tree that keeps its cells as tab-separated lines, the editable tree's editor
 * selection and typing rules, and the checked list of named items. Stream tests load bytes through
 * an in-memory stream and compare saved bytes with a fixture file, or build and damage streams
 * byte by byte. The layout they rely on, as these tests write it, is a 16 byte header followed by
 * each node as three 32-bit fields (a size, a child count and a data size) and then its data,
 * which starts with a 64-bit ID and a double edit time. Editing tests show the widget and run key
 * events, so they need a running GUI application.
 */
#include "controls/FormLoaded.h"
#include "controls/trees/TQZEditTree.h"
#include "controls/trees/TQZIncludeList.h"
#include "controls/trees/TQZVTree.h"
#include "core/delphi/MemoryStream.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A failed open is reported, but the test goes on with the empty bytes that readAll returns.
QByteArray Fixture()
{
    QFile file(QStringLiteral(LINGROVE_TEST_DATA "/controls/vtree_selection.bin"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Target and Mode decide where the loaded nodes go; the defaults append them as last roots.
void Load(TQZVTree& Tree, const QByteArray& Bytes, TVirtualNode* Target = nullptr,
          TVTNodeAttachMode Mode = amAddChildLast)
{
    delphi::TMemoryStream stream(Bytes);
    Tree.LoadFromStream(stream, Target, Mode);
}

QByteArray SaveSelection(TQZVTree& Tree)
{
    delphi::TMemoryStream stream;
    Tree.SaveSelectionToStream(stream);
    return stream.Memory();
}

// Only Text is set; every other field keeps its default value.
TQZNodeData Record(const QString& Text)
{
    TQZNodeData data;
    data.Text = Text;
    return data;
}

} // namespace

TEST(TQZVTree, ASelectionRoundTripsByteForByte)
{
    const QByteArray fixture = Fixture();
    TQZVTree tree;
    Load(tree, fixture);
    // The fixture holds two roots, "abc" with one child "de" and then "abcd", three nodes in all.
    ASSERT_EQ(tree.RootNodeCount(), 2);
    ASSERT_EQ(tree.TotalCount(), 3);
    TVirtualNode* first = tree.GetFirst();
    const TQZNodeData a = tree.DataFromNode(first);
    EXPECT_EQ(a.ID, 1001);
    EXPECT_EQ(a.LastEdited, 45000.5);
    EXPECT_EQ(a.Text, QStringLiteral("abc"));
    EXPECT_EQ(a.DataString, QStringLiteral("T1#anchor"));
    EXPECT_EQ(a.BuildTag, QStringLiteral("PDF"));
    EXPECT_EQ(a.Status, 2);
    EXPECT_EQ(tree.DataFromNode(first->FirstChild()).Text, QStringLiteral("de"));
    EXPECT_EQ(tree.DataFromNode(first->NextSibling()).Text, QStringLiteral("abcd"));
    EXPECT_EQ(tree.Text(first, 0), QStringLiteral("abc"));

    // Selecting the child as well as its parent must not save it twice, which the byte-for-byte
    // comparison below checks.
    tree.SetSelected(first, true);
    tree.SetSelected(first->FirstChild(), true);
    tree.SetSelected(first->NextSibling(), true);
    EXPECT_EQ(SaveSelection(tree), fixture) << "a selected child goes with its parent only";

    delphi::TMemoryStream whole;
    tree.SaveToStream(whole);
    EXPECT_EQ(whole.Memory(), fixture) << "the whole tree is the same two nodes";
}

TEST(TQZVTree, NodesLoadRelativeToTheTargetInTheirOrder)
{
    TQZVTree tree;
    TVirtualNode* before = tree.AddChild(nullptr);
    TVirtualNode* after = tree.AddChild(nullptr);
    *tree.GetNodeData(before) = Record(QStringLiteral("before"));
    *tree.GetNodeData(after) = Record(QStringLiteral("after"));
    // Loaded roots go right after 'before' in their saved order, ahead of 'after'.
    Load(tree, Fixture(), before, amInsertAfter);
    QStringList order;
    for (TVirtualNode* node = tree.RootNode()->FirstChild(); node; node = node->NextSibling())
        order << tree.GetNodeData(node)->Text;
    EXPECT_EQ(order, QStringList({QStringLiteral("before"), QStringLiteral("abc"), QStringLiteral("abcd"),
                                  QStringLiteral("after")}));
    // Inserted as first children of 'after', they keep their saved order.
    Load(tree, Fixture(), after, amAddChildFirst);
    EXPECT_EQ(tree.GetNodeData(after->FirstChild())->Text, QStringLiteral("abc"));
    EXPECT_EQ(tree.GetNodeData(after->FirstChild()->NextSibling())->Text, QStringLiteral("abcd"));
}

TEST(TQZVTree, UnsavedIDsAndTimesAreMadeAnewOnLoading)
{
    TQZVTree source;
    TVirtualNode* node = source.AddChild(nullptr);
    source.GetNodeData(node)->Text = QStringLiteral("x");
    source.SetSelected(node, true);
    source.SaveID = false;
    source.SaveLastEdited = false;
    const QByteArray saved = SaveSelection(source);
    // Offset 16 + 12 is the first node's ID after the header and its three fields, written as zero
    // when IDs are not saved.
    EXPECT_EQ(qFromLittleEndian<qint64>(saved.constData() + 16 + 12), 0);

    TQZVTree target;
    // The time is taken before loading so that a freshly stamped edit time must be equal or later.
    const delphi::TDateTime before = delphi::Now();
    Load(target, saved);
    const TQZNodeData loaded = target.DataFromNode(target.GetFirst());
    EXPECT_NE(loaded.ID, 0);
    EXPECT_GE(loaded.LastEdited, before);
    EXPECT_EQ(loaded.Text, QStringLiteral("x"));
}

TEST(TQZVTree, ADamagedStreamInsertsNothing)
{
    const QByteArray fixture = Fixture();
    // Offset 16 is the first node's size field, set here to a negative value and then to one past
    // the end of the stream.
    QByteArray negative = fixture;
    qToLittleEndian<qint32>(-5, negative.data() + 16);
    QByteArray beyond = fixture;
    qToLittleEndian<qint32>(100000, beyond.data() + 16);
    QByteArray longText = fixture;
    // Offset 16 + 12 + 16 is the first node's text length, after its ID and edit time, set far
    // beyond the stream.
    qToLittleEndian<qint32>(0x7FFFFFF0, longText.data() + 16 + 12 + 16);
    QByteArray cut = fixture.left(fixture.size() - 3);
    int loadedNodes = 0;
    for (const QByteArray& damaged : {negative, beyond, longText, cut}) {
        TQZVTree tree;
        // The existing node must survive every failed load untouched.
        tree.AddChild(nullptr);
        tree.SetOnLoadNode(
            [&](TCustomVirtualStringTree*, TVirtualNode*, delphi::TStream&) { ++loadedNodes; });
        EXPECT_THROW(Load(tree, damaged), EReadError);
        EXPECT_EQ(tree.TotalCount(), 1);
        // UpdateCount back at 0 shows the update block ended even though the load threw.
        EXPECT_EQ(tree.UpdateCount(), 0);
        ASSERT_TRUE(tree.OnLoadNode()) << "the handler is back";
    }
    EXPECT_GT(loadedNodes, 0) << "the temporary tree runs the handler";
}

namespace {

// A stream of one chain of nodes, each holding the node data of a saved single node.
QByteArray NestedStream(int Depth)
{
    // An empty single node is saved to get a valid header and one node's data.
    TQZVTree single;
    single.AddChild(nullptr);
    delphi::TMemoryStream saved;
    single.SaveToStream(saved);
    // The data is what follows the header and the node's three fields.
    const QByteArray data = saved.Memory().mid(16 + 12);
    QByteArray stream = saved.Memory().left(16);
    stream.reserve(16 + qsizetype(Depth) * (12 + data.size()));
    for (int level = 0; level < Depth; ++level) {
        // The size field covers the node and every node below it, less its own 4 bytes; with Depth
        // 2 and 30 data bytes the outer node gets 2 * 42 - 4 = 80, which is 4 + 4 + 30 for itself
        // plus 42 for its child. Only the last node has no child.
        const qint32 fields[] = {qint32((Depth - level) * (12 + data.size()) - 4), level + 1 < Depth ? 1 : 0,
                                 qint32(data.size())};
        for (const qint32 field : fields) {
            char bytes[4];
            qToLittleEndian(field, bytes);
            stream.append(bytes, 4);
        }
        stream.append(data);
    }
    return stream;
}

} // namespace

TEST(TQZVTree, NodesNestInAStreamAtMostToTheCap)
{
    TQZVTree tree;
    // A chain exactly at the limit loads completely, one node per level.
    Load(tree, NestedStream(TQZVTree::kMaxStreamDepth));
    EXPECT_EQ(tree.TotalCount(), TQZVTree::kMaxStreamDepth);

    // One level over the limit and a chain of 50000 levels both fail with the same message.
    for (const int depth : {TQZVTree::kMaxStreamDepth + 1, 50000}) {
        TQZVTree deep;
        try {
            Load(deep, NestedStream(depth));
            // Reached only if the load did not throw.
            ADD_FAILURE() << depth << " levels read";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("The tree stream nests nodes deeper than 1000 levels."));
        }
        // A rejected stream leaves the tree without nodes.
        EXPECT_EQ(deep.TotalCount(), 0);
    }
}

TEST(TQZVTree, AnOddByteLengthKeepsTheWholeCharactersAndTheFieldsAfterIt)
{
    delphi::TMemoryStream stream;
    // Writes each value as four little-endian bytes at the current stream position.
    const auto int32 = [&](qint32 value) {
        const qint32 bytes = qToLittleEndian(value);
        stream.WriteBuffer(&bytes, 4);
    };
    const qint64 id = qToLittleEndian<qint64>(7);
    stream.WriteBuffer(&id, 8);
    const double edited = 1.0;
    stream.WriteBuffer(&edited, 8);
    int32(5);
    // Five bytes hold two whole UTF-16 characters and one stray byte.
    stream.WriteBuffer(QByteArray("a\0b\0c", 5));
    // These fields come after the odd length; reading them back unchanged shows the stray byte was
    // consumed rather than shifting later reads.
    int32(1);
    int32(0);
    int32(4);
    int32(0);
    int32(9);
    stream.SetPosition(0);
    TQZNodeData data;
    ReadNodeRecord(stream, data);
    EXPECT_EQ(data.Text, QStringLiteral("ab"));
    EXPECT_EQ(data.DataType, 1);
    EXPECT_EQ(data.Image, 4);
    EXPECT_EQ(data.Status, 9);
}

TEST(TQZVTree, FindsNodesByIDTopicAndText)
{
    TQZVTree tree;
    TVirtualNode* chapter = tree.AddChild(nullptr);
    TVirtualNode* other = tree.AddChild(chapter);
    TVirtualNode* topic = tree.AddChild(chapter);
    TVirtualNode* next = tree.AddChild(nullptr);
    *tree.GetNodeData(chapter) = Record(QStringLiteral("Chapter"));
    TQZNodeData& otherData = *tree.GetNodeData(other);
    otherData.Text = QStringLiteral("Other");
    otherData.DataString = QStringLiteral("ABC#x");
    TQZNodeData& topicData = *tree.GetNodeData(topic);
    topicData.Text = QStringLiteral("Topic");
    topicData.DataType = 1;
    topicData.DataString = QStringLiteral("ABC#x");
    topicData.ID = 42;
    *tree.GetNodeData(next) = Record(QStringLiteral("topic"));

    // Only the topic node matches: the search ignores case, takes the part of DataString before
    // '#' and skips the node with DataType 0 whose string is the same.
    EXPECT_EQ(tree.FindData(QStringLiteral("abc")), topic);
    // A search string that includes the '#' part finds nothing.
    EXPECT_EQ(tree.FindData(QStringLiteral("abc#x")), nullptr);
    EXPECT_EQ(tree.FindID(42), topic);
    EXPECT_EQ(tree.FindID(43), nullptr);
    // With true only the last root's exact-case "topic" matches; with false the first match in
    // tree order, "Topic", is returned.
    EXPECT_EQ(tree.FindText(QStringLiteral("topic"), true), next);
    EXPECT_EQ(tree.FindText(QStringLiteral("topic"), false), topic);
    // A search from a start node looks only below it, so the chapter's own text is not found.
    EXPECT_EQ(tree.FindText(chapter, QStringLiteral("Chapter"), false), nullptr) << "the subtree only";
    EXPECT_NE(tree.GetNodeData(tree.AddChild(nullptr))->ID, 0) << "a new node gets an ID";
}

TEST(TQZVTree, EditsWithItsOwnEditor)
{
    TQZVTree tree;
    // Editing is allowed only through this option; it is set before the node is added.
    tree.TreeOptions().MiscOptions = toEditable;
    TVirtualNode* node = tree.AddChild(nullptr);
    tree.GetNodeData(node)->Text = QStringLiteral("old");
    QString stored;
    tree.SetOnNewText(
        [&](TCustomVirtualStringTree*, TVirtualNode*, int, const QString& text) { stored = text; });
    tree.show();
    ASSERT_TRUE(tree.EditNode(node, 0));
    ASSERT_TRUE(tree.EditLink());
    // The editor is a line edit placed as the index widget of the current cell.
    auto* edit = qobject_cast<QLineEdit*>(tree.indexWidget(tree.currentIndex()));
    ASSERT_NE(edit, nullptr);
    // The editor opens with the whole old text selected.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("old"));
    edit->setText(QStringLiteral("new"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Events are processed so the editor can close after Return before the editing state is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(stored, QStringLiteral("new"));
    EXPECT_FALSE(tree.IsEditing());
}

TEST(TQZEditTree, CellsFollowTheLinesOfTheStringList)
{
    TQZEditTree grid;
    for (int i = 0; i < 3; ++i)
        grid.Header().AddColumn();
    // Writing cell (2, 5) grows the list to six lines and pads the missing columns of that line
    // with tabs.
    grid.SetCells(2, 5, QStringLiteral("x"));
    ASSERT_EQ(grid.Data().Count(), 6);
    EXPECT_EQ(grid.Data()[5], QStringLiteral("\t\tx"));

    grid.Data().Clear();
    grid.Data().Add(QStringLiteral("a\tb"));
    EXPECT_EQ(grid.GetCells(0, 0), QStringLiteral("a"));
    EXPECT_EQ(grid.GetCells(1, 0), QStringLiteral("b"));
    // A column past the line's last field reads as the last field, so column 2 of "a\tb" is "b".
    EXPECT_EQ(grid.GetCells(2, 0), QStringLiteral("b"));
    // A row past the end of the list reads as an empty string.
    EXPECT_EQ(grid.GetCells(0, 3), QString());
    grid.SetCells(0, 0, QStringLiteral("X"));
    // Writing a cell stores the line with every column filled, so the repeated "b" is written out.
    EXPECT_EQ(grid.Data()[0], QStringLiteral("X\tb\tb"));

    // Each CRLF line of the stream becomes one row, its tab-separated parts the cells.
    delphi::TMemoryStream stream(QByteArray("v1\tone\r\nv2\ttwo\r\n"));
    grid.LoadFromStream(stream);
    EXPECT_EQ(grid.RootNodeCount(), 2);
    EXPECT_EQ(grid.Text(grid.GetFirst()->NextSibling(), 1), QStringLiteral("two"));
}

TEST(TQZEditTree, MemoCellsKeepLineBreaksAsEscape)
{
    TQZEditTree grid;
    grid.Header().AddColumn();
    grid.EditHeader().EditColumn(grid.Header().AddColumn()->Index())->SetEditLinkName(QStringLiteral("Memo"));
    grid.TreeOptions().MiscOptions |= toVariableNodeHeight;
    // In the stored line, character 27 stands for a line break inside a cell.
    grid.Data().Add(QStringLiteral("name\tline 1") + QChar(27) + QStringLiteral("line 2"));
    grid.UpdateNodes();
    TVirtualNode* row = grid.GetFirst();
    // Text shows each stored 27 as CRLF, while the memo editor below shows a plain \n.
    EXPECT_EQ(grid.Text(row, 1), QStringLiteral("line 1\r\nline 2"));
    grid.show();
    ASSERT_TRUE(grid.EditNode(row, 1));
    auto* memo = qobject_cast<QPlainTextEdit*>(grid.indexWidget(grid.currentIndex()));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("line 1\nline 2"));
    memo->setPlainText(QStringLiteral("a\nb\nc"));
    // Committing the memo turns each \n back into character 27 in the stored line.
    Q_EMIT grid.itemDelegate()->commitData(memo);
    EXPECT_EQ(grid.Data()[0],
              QStringLiteral("name\ta") + QChar(27) + QStringLiteral("b") + QChar(27) + QStringLiteral("c"));
    const int lineHeight = QFontMetrics(grid.font()).boundingRect(QStringLiteral("Hy")).height();
    // With variable node height the row fits its three lines, but is never shorter than the
    // default height.
    EXPECT_EQ(grid.sizeHintForRow(0), std::max(3 * lineHeight, grid.DefaultNodeHeight()));
}

TEST(TQZEditTree, LoadingTakesTheFontForHeaderAndRows)
{
    TQZEditTree grid;
    grid.Header().AddColumn()->Width = 100;
    FormLoaded(&grid);
    // The header height is the font's pixel size plus 7, and rows take the same height.
    EXPECT_EQ(grid.Header().Height(), QFontInfo(grid.font()).pixelSize() + 7);
    EXPECT_EQ(grid.DefaultNodeHeight(), grid.Header().Height());
    // Scaling by 2 over 1 doubles the column width, and rows keep following the header height.
    grid.ChangeScale(2, 1);
    EXPECT_EQ(grid.Header().Column(0)->Width, 200);
    EXPECT_EQ(grid.DefaultNodeHeight(), grid.Header().Height());
}

TEST(TQZEditTree, AFontSizedInPixelsReachesTheHeader)
{
    TQZEditTree grid;
    QFont font = grid.font();
    font.setPixelSize(23);
    grid.setFont(font);
    grid.Header().AddColumn()->Width = 100;
    FormLoaded(&grid);
    // A font given in pixels keeps its size of 23 in the header rather than being converted from
    // points.
    EXPECT_EQ(QFontInfo(grid.Header().Font()).pixelSize(), 23);
    EXPECT_EQ(grid.Header().Height(), 23 + 7);
}

TEST(TVirtualEditTree, TypingStartsEditingOnlyForItsCharacters)
{
    // Only the listed characters are checked; each first list must start editing and each second
    // list must not.
    for (char16_t code : {u'0', u'A', u')', u'l'})
        EXPECT_TRUE(TCustomVirtualEditTree::StartsEditing(code)) << char(code);
    for (char16_t code : {u'-', u'j', u'k', u' ', u'o', u'+'})
        EXPECT_FALSE(TCustomVirtualEditTree::StartsEditing(code)) << char(code);

    TVirtualEditTree tree;
    tree.TreeOptions().MiscOptions = toEditable;
    tree.Header().AddColumn();
    tree.Header().AddColumn();
    // OptionsChanged is called after the option and the columns are set, so they take effect
    // before editing.
    tree.OptionsChanged();
    tree.SetOnGetText(
        [](TCustomVirtualStringTree*, TVirtualNode*, int, QString& text) { text = QStringLiteral("7"); });
    TVirtualNode* node = tree.AddChild(nullptr);
    tree.show();
    tree.SetFocusedNode(node, 1);
    // Minus is not an editing character, so the key leaves the tree as it was.
    QTest::keyClick(&tree, Qt::Key_Minus);
    EXPECT_FALSE(tree.IsEditing());
    QTest::keyClick(&tree, Qt::Key_0);
    ASSERT_TRUE(tree.IsEditing());
    auto* edit = qobject_cast<QLineEdit*>(tree.indexWidget(tree.currentIndex()));
    ASSERT_NE(edit, nullptr);
    // The typed character replaces the cell's "7" from OnGetText as the editor's starting text.
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
}

TEST(TVirtualEditTree, ColumnsChooseTheirEditorByName)
{
    TVirtualEditTree tree;
    tree.TreeOptions().MiscOptions = toEditable;
    TVirtualEditableColumn* plain = tree.EditHeader().EditColumn(tree.Header().AddColumn()->Index());
    TVirtualEditableColumn* combo = tree.EditHeader().EditColumn(tree.Header().AddColumn()->Index());
    TVirtualEditableColumn* locked = tree.EditHeader().EditColumn(tree.Header().AddColumn()->Index());
    plain->SetEditLinkName(QStringLiteral("NoSuchEditor"));
    // An editor name that is not known is dropped, leaving the name empty.
    EXPECT_EQ(plain->EditLinkName(), QString());
    combo->SetEditLinkName(QStringLiteral("Combo"));
    TComboEditLink choices;
    choices.PickList = {QStringLiteral("red"), QStringLiteral("green")};
    combo->SetEditLink(choices);
    locked->SetEditable(false);
    int measured = 0;
    tree.SetOnColumnComboMeasureItem(
        [&](TCustomVirtualEditTree*, TVirtualEditableColumn* column, QComboBox*, int, int& height) {
            EXPECT_EQ(column, combo);
            height = 30;
            ++measured;
        });
    tree.OptionsChanged();
    TVirtualNode* node = tree.AddChild(nullptr);
    tree.show();

    // The column with no editor name gets a plain line edit.
    ASSERT_TRUE(tree.EditNode(node, 0));
    EXPECT_NE(qobject_cast<QLineEdit*>(tree.indexWidget(tree.currentIndex())), nullptr);
    tree.CancelEditNode();
    ASSERT_TRUE(tree.EditNode(node, 1));
    auto* editor = qobject_cast<QComboBox*>(tree.indexWidget(tree.currentIndex()));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->count(), 2);
    QStyleOptionViewItem option;
    // The height 30 set by the measure handler reaches the size hint of the combo's list items,
    // and the handler is called only for the combo column.
    EXPECT_EQ(editor->view()->itemDelegate()->sizeHint(option, editor->model()->index(0, 0)).height(), 30);
    EXPECT_GT(measured, 0);
    tree.CancelEditNode();
    // A column set not editable refuses to start an editor.
    EXPECT_FALSE(tree.EditNode(node, 2));

    TVirtualEditableColumn copy(&tree.EditHeader());
    copy.SetEditable(false);
    // Assign copies the editable flag and editor name, so the copy's earlier false is overwritten.
    copy.Assign(*combo);
    EXPECT_TRUE(copy.Editable());
    EXPECT_EQ(copy.EditLinkName(), QStringLiteral("Combo"));
}

TEST(TQZIncludeList, SelectedAndGrayedAreCommaListsOfNames)
{
    TQZIncludeList list;
    // Each line is name=caption; the blank line is skipped, leaving three items.
    list.SetItems(QStringLiteral("A=Alpha\r\n  \r\nab=Alpha beta\r\nc=Gamma\r\n"));
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("Alpha beta"));
    EXPECT_EQ(list.ItemName(2), QStringLiteral("c"));
    int clicks = 0;
    list.SetOnClickCheck([&](QObject*) { ++clicks; });
    // Names are matched with surrounding spaces trimmed and without regard to case; Selected
    // returns them as stored, comma-separated, in list order.
    list.SetSelected(QStringLiteral(" a , C "));
    EXPECT_EQ(list.Selected(), QStringLiteral("A,c"));
    EXPECT_EQ(list.item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(clicks, 0) << "only the user's checks are clicks";
    // Checking an item directly counts as a click, while setting Selected above did not.
    list.item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(clicks, 1);
    list.SetSelected(QString());
    EXPECT_EQ(list.Selected(), QString());

    // ItemsText rebuilds the lines from the items, so the skipped blank line does not come back.
    EXPECT_EQ(list.ItemsText(), QStringLiteral("A=Alpha\r\nab=Alpha beta\r\nc=Gamma\r\n"));
    // Without AllowGrayed, a grayed name is fully checked and so shows up in Selected.
    list.SetGrayed(QStringLiteral("ab"));
    EXPECT_EQ(list.Selected(), QStringLiteral("ab")) << "without AllowGrayed, Grayed is Selected";
    list.SetAllowGrayed(true);
    list.SetGrayed(QStringLiteral("c"));
    // With AllowGrayed the item is partly checked and counts only in Grayed, not in Selected.
    EXPECT_EQ(list.item(2)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(list.Grayed(), QStringLiteral("c"));
    EXPECT_EQ(list.Selected(), QString());
}
