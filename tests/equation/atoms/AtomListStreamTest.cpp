/*
 * Stores lists through StoreAtom into a memory stream and loads them back with LoadAtom. One test
 * checks the bytes an empty list writes after the common data block and that SizeOfData matches
 * them. Another checks that store, load and store again give identical bytes, that SizeOfAtom
 * matches and that owners are set after loading. The rest check that malformed records throw
 * EMathReadException with the text of the expected error id, and that items read before a failure
 * stay in the list.
 */
#include "equation/atoms/AtomList.h"

#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathErrors.h"
#include "tests/equation/atoms/ListTestKinds.h"

#include <gtest/gtest.h>

namespace {

using EqAtomsAtomListStream = ListTestKindsFixture;

// The length is given because the bytes contain zeros, which would otherwise end the QByteArray at
// the first NUL.
const QByteArray NewListCommonData("\x00\x01\x08\x08\x08\x08\x08\x09\x00\x00\x09\x09\x09\x09\x09\x09\x09\x00",
                                   18);

QByteArray ListRecordOf(const QByteArray& AOwnData)
{
    // A whole list record: the record prefix holding the "lst" tag, then the common data, then the
    // bytes given by the caller.
    return QByteArray("\x09\x06\x03lst", 6) + NewListCommonData + AOwnData;
}

QByteArray StoredListRecord(const TMathAtom* AAtom)
{
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    StoreAtom(writer, AAtom);
    return stream.Memory();
}

TMathAtomPtr LoadedListRecord(const QByteArray& ABytes)
{
    delphi::TMemoryStream stream(ABytes);
    TValueReader reader(stream);
    return LoadAtom(reader);
}

QString ListReadErrorText(TMathErrorId ACode)
{
    QString text;
    // GetMathErrorText fills the text for an id, so messages are compared by text rather than by
    // id.
    GetMathErrorText(ACode, text);
    return text;
}

// Lists only, so that the records load with whatever leaf kinds the suite registers.
std::unique_ptr<TMathAtomList> RichList()
{
    // The tree sets the transparent flag, a colour, a link, scripts on empty and nested lists, a
    // pre-superscript, a custom size and a tooltip, so that the round trip covers each of them.
    auto root = std::make_unique<TMathAtomList>();
    root->SetTransparentSpacing(true);
    root->SetParentColor(false);
    root->SetColor(0x0000FF);
    root->SetHyperlink(QStringLiteral("#link"));

    auto empty = std::make_unique<TMathAtomList>();
    empty->AddSuperscript(std::make_unique<TMathAtomList>());
    auto scripted = std::make_unique<TMathAtomList>();
    scripted->AddSubscript(std::make_unique<TMathAtomList>());
    scripted->AddPreSuperscript(std::make_unique<TMathAtomList>());
    scripted->SetAtomSize(msCustom, {1.5, sdPoint});
    auto nested = std::make_unique<TMathAtomList>();
    nested->AddAtom(std::move(scripted));
    nested->AddAtom(std::make_unique<TMathAtomList>());

    root->AddAtom(std::move(empty));
    root->AddAtom(std::move(nested));
    root->AddTooltipMath(std::make_unique<TMathAtomList>());
    return root;
}

TEST_F(EqAtomsAtomListStream, EmptyListWritesTheFlagAndTheCountAfterTheCommonData)
{
    TMathAtomList list;
    const QByteArray expected = NewListCommonData + QByteArray("\x08\x02\x00", 3);
    EXPECT_EQ(StoredListData(list), expected);
    // SizeOfData must equal the number of bytes actually written.
    EXPECT_EQ(list.SizeOfData(), expected.size());

    list.SetTransparentSpacing(true);
    // Byte 18 is the first one after the 18 common bytes, and it is the one the transparent flag
    // changes.
    EXPECT_EQ(StoredListData(list).at(18), '\x09');
}

TEST_F(EqAtomsAtomListStream, StoreThenLoadGivesIdenticalBytes)
{
    const auto list = RichList();
    const QByteArray bytes = StoredListRecord(list.get());
    EXPECT_EQ(SizeOfAtom(list.get()), bytes.size());

    const TMathAtomPtr loaded = LoadedListRecord(bytes);
    ASSERT_NE(loaded, nullptr);
    // A second store of the loaded tree must reproduce the first bytes exactly.
    EXPECT_EQ(StoredListRecord(loaded.get()), bytes);

    const auto& loadedList = dynamic_cast<const TMathAtomList&>(*loaded);
    EXPECT_TRUE(loadedList.TransparentSpacing());
    EXPECT_EQ(DescribeListTree(loadedList), DescribeListTree(*list));
    ASSERT_EQ(loadedList.Count(), 2);
    for (const TMathAtomPtr& item : loadedList.List())
        EXPECT_EQ(item->Owner(), &loadedList);
    const auto& nested = dynamic_cast<const TMathAtomList&>(*loadedList.List()[1]);
    EXPECT_EQ(nested.List()[0]->Owner(), &nested);
    EXPECT_NE(nested.List()[0]->PreSuperscript(), nullptr);
}

TEST_F(EqAtomsAtomListStream, BadRecordsRaiseReadErrors)
{
    const QByteArray emptyItem = ListRecordOf(QByteArray("\x08\x02\x00", 3));
    struct TCase
    {
        const char* Name;
        QByteArray Bytes;
        TMathErrorId Error;
    };
    // Each case must throw. If a load returns instead, ADD_FAILURE records the case by name.
    const TCase cases[] = {
        {"huge count", ListRecordOf(QByteArray("\x08\x04\xFF\xFF\xFF\x7F", 6) + QByteArray(10, '\x08')),
         meInvalidHeader},
        {"negative count", ListRecordOf(QByteArray("\x08\x02\xFF", 3)), meInvalidHeader},
        {"absent item", ListRecordOf(QByteArray("\x08\x02\x01\x08", 4)), meInvalidAtomClass},
        {"absent second item", ListRecordOf(QByteArray("\x08\x02\x02", 3) + emptyItem + '\x08'),
         meInvalidAtomClass},
        {"unknown tag", ListRecordOf(QByteArray("\x08\x02\x01\x09\x06\x03xyz", 9)), meInvalidAtomClass},
    };
    for (const TCase& c : cases) {
        try {
            LoadedListRecord(c.Bytes);
            ADD_FAILURE() << c.Name;
        } catch (const EMathReadException& e) {
            EXPECT_EQ(e.Message(), ListReadErrorText(c.Error)) << c.Name;
        }
    }
}

TEST_F(EqAtomsAtomListStream, ItemsReadBeforeAFailureStayInTheList)
{
    const QByteArray emptyItem = ListRecordOf(QByteArray("\x08\x02\x00", 3));
    // Only the list's own data is given here, without a record prefix, so LoadData reads it
    // directly. It declares two items but supplies only one.
    const QByteArray data = NewListCommonData + QByteArray("\x08\x02\x02", 3) + emptyItem + '\x08';
    delphi::TMemoryStream stream(data);
    TValueReader reader(stream);
    TMathAtomList list;
    EXPECT_THROW(list.LoadData(reader), EMathReadException);
    ASSERT_EQ(list.Count(), 1);
    // The item read before the failure keeps the list as its owner.
    EXPECT_EQ(list.List()[0]->Owner(), &list);
}

} // namespace
