/*
 * Checks the binary record form of atoms: what a new atom stores, how set values add bytes, and
 * that a stored tree loads back to the same bytes with owners rebuilt. It also checks how tags map
 * to kinds, and which damaged inputs raise EMathReadException and with which code. Record and
 * ListRecord build records by hand from a fixed prefix, a three-letter tag and data, starting from
 * NewAtomData. Stored, StoredRecord, SizeOfAtom and Loaded come from the shared fixture and run
 * the real writer and reader.
 */
#include "equation/foundations/AtomStreamRecord.h"

#include "core/delphi/Exceptions.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "tests/equation/foundations/TestAtomKinds.h"

#include <gtest/gtest.h>

namespace {

using EqFoundationsAtomStreamRecord = TestAtomKindsFixture;

// The data the first test expects a fresh TTestLeafAtom to store. It is reused as the common part
// of every hand-made record.
const QByteArray NewAtomData("\x00\x01\x08\x08\x08\x08\x08\x09\x00\x00\x09\x09\x09\x09\x09\x09\x09\x00", 18);

QByteArray Record(const char* ATag, const QByteArray& AData)
{
    // The prefix and the tag put six bytes in front of AData.
    return QByteArray("\x09\x06\x03", 3) + ATag + AData;
}

// A list record with the common data of a new atom, a count and the given item records.
QByteArray ListRecord(const QByteArray& ACount, const QByteArray& AItems = {})
{
    return Record("lst", NewAtomData + ACount + AItems);
}

TEST_F(EqFoundationsAtomStreamRecord, NewAtomStoresEighteenBytes)
{
    TTestLeafAtom atom;
    EXPECT_EQ(Stored(atom), NewAtomData);
    EXPECT_EQ(atom.SizeOfData(), 18);
    // A record's size is those six header bytes plus the 18 data bytes. A null atom takes a single
    // byte, and the loader turns that byte back into null.
    EXPECT_EQ(SizeOfAtom(&atom), 1 + 5 + 18);
    EXPECT_EQ(StoredRecord(&atom), Record("ord", NewAtomData));
    EXPECT_EQ(StoredRecord(nullptr), QByteArray(1, '\x08'));
    EXPECT_EQ(SizeOfAtom(nullptr), 1);
}

TEST_F(EqFoundationsAtomStreamRecord, OwnValuesFollowTheirFlags)
{
    TTestLeafAtom red;
    red.SetParentColor(false);
    red.SetColor(0x0000FF);
    // The colour enters the data only after ParentColor is cleared; the test pins the five bytes
    // from offset 12.
    EXPECT_EQ(Stored(red).mid(12, 5), QByteArray("\x08\xFF\x00\x00\x00", 5));

    TTestLeafAtom custom;
    custom.SetAtomSize(msCustom, {1.5, sdPoint});
    const QByteArray bytes = Stored(custom);
    // The step byte after the size flag, then the double's tag and 8 bytes and the unit.
    EXPECT_EQ(bytes.mid(16, 3), QByteArray("\x08\x0D\x15", 3));
    EXPECT_EQ(bytes.at(27), char(sdPoint));
    // A custom size makes the data 11 bytes longer, 29 in all. SizeOfData must count exactly what
    // Store writes.
    EXPECT_EQ(bytes.size(), 18 + 11);
    EXPECT_EQ(custom.SizeOfData(), bytes.size());
}

// Every item of the common data set, scripts nested, links and a tooltip equation.
TMathAtomPtr RichTree()
{
    // Sets every optional value, so that a round trip goes through each part of the writer and
    // reader. The last list has a subscript but no items.
    auto root = std::make_unique<TTestListAtom>();
    auto x = std::make_unique<TTestLeafAtom>();
    x->AddSuperscript(std::make_unique<TTestLeafAtom>());
    x->AddPreSubscript(std::make_unique<TTestPlaceholderAtom>());
    x->SetAlignScripts(true);
    x->SetSamePreAlign(false);
    x->SetLimits(mlpOver);
    x->SetStretchDelimiter(dcMiddle);
    x->SetParentStyle(false);
    x->SetStyle(msScriptStyle);
    x->SetParentAlign(false);
    x->SetAlign(aaCenter);
    x->SetParentColor(false);
    x->SetColor(0x0000FF);
    x->SetParentHyperlinkColor(false);
    x->SetHyperlinkColor(0x00FF00);
    x->SetParentBackground(false);
    x->SetBackground(0xFFFF00);
    x->SetFontname(QStringLiteral("Latin Modern Math"));
    x->SetAtomSize(msCustom, {1.5, sdPoint});
    x->SetHyperlink(QStringLiteral("https://example.org/\u00E9"));
    x->SetStatusLine(QStringLiteral("status"));
    x->AddTooltipMath(std::make_unique<TTestLeafAtom>());
    root->AddItem(std::move(x));
    auto y = std::make_unique<TTestLeafAtom>();
    y->SetTooltip(QStringLiteral("tip \U0001D465"));
    y->SetAtomSize(msLarge2, {});
    root->AddItem(std::move(y));
    auto empty = std::make_unique<TTestListAtom>();
    empty->AddSubscript(std::make_unique<TTestLeafAtom>());
    root->AddItem(std::move(empty));
    return root;
}

TEST_F(EqFoundationsAtomStreamRecord, StoreThenLoadGivesIdenticalBytes)
{
    const TMathAtomPtr tree = RichTree();
    const QByteArray first = StoredRecord(tree.get());
    // Storing must count exactly SizeOfAtom bytes. Loading and storing again must then give the
    // first bytes back.
    EXPECT_EQ(first.size(), SizeOfAtom(tree.get()));
    const TMathAtomPtr loaded = Loaded(first);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(StoredRecord(loaded.get()), first);
    const auto& items = static_cast<const TTestListAtom&>(*loaded).Items;
    ASSERT_EQ(items.size(), 3u);
    // The loader must set the Owner of each item and script, leave the root without one, and keep
    // non-ASCII text in links and tooltips.
    EXPECT_EQ(items[0]->Owner(), loaded.get());
    EXPECT_EQ(items[0]->Superscript()->Owner(), items[0].get());
    EXPECT_TRUE(items[0]->PreSubscript()->IsPlaceholder());
    EXPECT_EQ(items[0]->Hyperlink(), QStringLiteral("https://example.org/\u00E9"));
    EXPECT_NE(items[0]->TooltipMath(), nullptr);
    EXPECT_EQ(items[1]->Tooltip(), QStringLiteral("tip \U0001D465"));
    EXPECT_EQ(loaded->Owner(), nullptr);
}

TEST_F(EqFoundationsAtomStreamRecord, TagsAreFoundWithoutRegardToCase)
{
    TMathAtomKind kind = makAtom;
    // Tags match without regard to case. A loaded atom reports its tag in lower case even when the
    // stream used upper case, and a lone null byte loads as no atom.
    EXPECT_TRUE(FindAtomClass(QStringLiteral("FRC"), kind));
    EXPECT_EQ(kind, makFrac);
    EXPECT_TRUE(FindAtomClass(QStringLiteral("mat"), kind));
    EXPECT_EQ(kind, makMatrix);
    EXPECT_FALSE(FindAtomClass(QStringLiteral("xyz"), kind));
    EXPECT_EQ(MathAtomKindTag(makRaiseLower), QStringLiteral("rla"));

    const TMathAtomPtr atom = Loaded(Record("ORD", NewAtomData));
    ASSERT_NE(atom, nullptr);
    EXPECT_EQ(atom->GetAtomTag(), QStringLiteral("ord"));
    EXPECT_EQ(Loaded(QByteArray(1, '\x08')), nullptr);
}

QByteArray Nested(int ALevels)
{
    // Places ALevels list records one inside the next, around a final record from ListRecord, so
    // Nested(n) holds n + 1 lists.
    QByteArray bytes;
    for (int i = 0; i < ALevels; ++i)
        bytes += Record("lst", NewAtomData + QByteArray("\x02\x01", 2));
    bytes += ListRecord(QByteArray("\x02\x00", 2));
    return bytes;
}

TEST_F(EqFoundationsAtomStreamRecord, DamagedRecordsRaiseReadErrors)
{
    const QString header = QStringLiteral("The specified stream has an invalid header.");
    const QString atomClass = QStringLiteral("Atom class on stream differs from object's class.");
    // The factory for makFunction makes a leaf whose tag is "ord". A "fun" record therefore finds
    // a kind but fails the class check, while "frc" has no factory at all. The kind is
    // unregistered at the end, so that later tests see no factory.
    RegisterMathAtomKind(makFunction, [] { return std::make_unique<TTestLeafAtom>(); });
    const struct
    {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"unknown tag", Record("xyz", NewAtomData), atomClass},
        {"base tag", Record("atm", NewAtomData), atomClass},
        {"function tag", Record("fun", NewAtomData), atomClass},
        {"tag without a kind", Record("frc", NewAtomData), atomClass},
        {"absent item", ListRecord(QByteArray("\x02\x01", 2), QByteArray(1, '\x08')), atomClass},
        {"count beyond the bytes left",
         ListRecord(QByteArray("\x04\xFF\xFF\xFF\x7F", 5), QByteArray(10, '\x08')), header},
        {"negative count", ListRecord(QByteArray("\x02\xFF", 2)), header},
        {"wide string beyond the bytes left",
         Record("ord", NewAtomData.left(17) + QByteArray("\x01\x12\xFF\xFF\xFF\x7F", 6) + "ab"), header},
        {"deeper than 256 levels", Nested(MaxAtomNestingLevel), header},
        {"10,000 levels", Nested(10000), header},
    };
    // Each case must throw. The code is meInvalidHeader for the header message and
    // meInvalidAtomClass otherwise, so counts or string lengths past the remaining bytes and
    // too-deep nesting count as header errors.
    for (const auto& c : cases) {
        try {
            Loaded(c.bytes);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const EMathReadException& e) {
            EXPECT_EQ(e.Message(), c.message) << c.name;
            EXPECT_EQ(e.Code(), c.message == header ? meInvalidHeader : meInvalidAtomClass) << c.name;
        }
    }
    // Nested(MaxAtomNestingLevel - 1) holds MaxAtomNestingLevel lists and still loads, so exactly
    // that many levels are allowed.
    EXPECT_NE(Loaded(Nested(MaxAtomNestingLevel - 1)), nullptr);
    // Truncated data is the stream reader's own error.
    EXPECT_THROW(Loaded(Record("ord", NewAtomData.left(10))), EReadError);
    UnregisterMathAtomKind(makFunction);
}

TEST_F(EqFoundationsAtomStreamRecord, CodePointsOutsideUnicodeAreHeaderErrors)
{
    const struct
    {
        quint32 codePoint;
        bool valid;
    } cases[] = {
        {0x41, true},   {0xD7FF, true},   {0xD800, false},   {0xDFFF, false},
        {0xE000, true}, {0x10FFFF, true}, {0x110000, false}, {0xFFFFFFFF, false},
    };
    for (const auto& c : cases) {
        // Copies the value's bytes in host order. The valid values are those below 0xD800, and
        // those from 0xE000 up to 0x10FFFF.
        const QByteArray bytes(reinterpret_cast<const char*>(&c.codePoint), 4);
        delphi::TMemoryStream stream(bytes);
        TValueReader reader(stream);
        if (c.valid)
            EXPECT_EQ(ReadAtomCodePoint(reader), char32_t(c.codePoint));
        else
            EXPECT_THROW(ReadAtomCodePoint(reader), EMathReadException) << std::hex << c.codePoint;
    }
}

} // namespace
