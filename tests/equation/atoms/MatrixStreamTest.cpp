/*
 * Checks how a matrix atom writes and reads its stream data. DataOf and LoadInto pass an atom's
 * data alone through an in-memory stream, while the SpaceTest helpers handle whole records.
 * FullMatrix sets nearly every stored field, so one round trip covers them all. Where they can,
 * the tests compare bytes rather than fields: a reloaded record must write the same bytes again,
 * and size queries must equal the bytes written. Settings that are not in use must leave the data
 * unchanged, and a single patched byte must raise a read error with the invalid-header code.
 */
#include "equation/atoms/MatrixAtom.h"

#include "SpaceTestKinds.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/foundations/MathErrors.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Returns the bytes that StoreData writes for the atom alone, taken from the stream's memory once
// the writer is done.
QByteArray DataOf(const TMathAtom& AAtom)
{
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    AAtom.StoreData(writer);
    return stream.Memory();
}

// Reads into an atom that already exists, so any field the data does not hold keeps the value the
// atom had before; OnlyTheSpacingInUseIsStored depends on this.
void LoadInto(TMathAtom& AAtom, const QByteArray& AData)
{
    delphi::TMemoryStream stream(AData);
    TValueReader reader(stream);
    AAtom.LoadData(reader);
}

// A matrix with every part the record holds: odd/even spacing as asked, column rules and
// row rules with and without their own colour, empty and filled cells.
std::unique_ptr<TMathMatrixAtom> FullMatrix(bool AOddEven)
{
    // The fourth argument true makes this a cases construct, which the round trip checks through
    // IsCases; the producer is the fifth.
    auto matrix = std::make_unique<TMathMatrixAtom>(nullptr, U'(', U')', true, mpTeXEnvPMatrix);
    matrix->SetShowPlaceholders(false);
    matrix->SetStyleConversion(mscText);
    matrix->SetStrickColsDefinition(true);
    matrix->SetVAlign(maBottomRow);
    matrix->SetDefAlign(aaLeft);
    matrix->SetRowShift(TTeXSize::GetSize(2, sdPoint));
    matrix->SetHorzShift(TTeXSize::GetSize(3, sdPoint));
    matrix->SetHorzGap(TTeXSize::Empty());
    if (AOddEven) {
        matrix->SetOddHorzGap(TTeXSize::GetEntity(1.5, mcBaseLineHeight));
        matrix->SetEvenHorzShift(TTeXSize::GetSize(4, sdMu));
    }
    matrix->SetHorzBetweenLinesGap(TTeXSize::GetSize(1, sdEm));
    matrix->SetLineColor(0x102030);
    // Column entries go definition, rule, definition, rule, so Columns().Count() is 4 while
    // ColumnsCount() is 2, and the second definition gets Index 1 because rules take no index.
    matrix->Columns().AddColumnDef(aaRight, true);
    matrix->Columns().AddColumnLine(mlsDashLine);
    matrix->Columns().AddColumnDef(aaDefault, false);
    matrix->Columns().AddColumnLine(mlsDotLine);
    // Index 1 reaches the rule stored as item 3, the one after the column whose Index is 1; the
    // round trip reads the colour back from there.
    matrix->Columns().SetColumnLineStyle(1, 0x0000FF, TTeXSize::GetSize(1, sdPoint));
    // The row entries become row, coloured rule, inheriting rule, row: four in all, which
    // RowEntryCount checks.
    TMathMatrixRow* row = matrix->AddRow(TTeXSize::Default());
    row->SetRowAlign(aaCenter);
    matrix->AddColumnToRow(row, std::make_unique<TMathAlphaAtom>(nullptr, U'a'));
    // A null cell must still be null after loading, not an empty atom.
    matrix->AddColumnToRow(row, nullptr);
    // AddLineEx gives this rule its own colour and extra space; the AddLine rule below keeps
    // ParentLineColor and takes the matrix colour.
    matrix->AddLineEx(mlsSolidLine, TTeXSize::GetSize(2, sdPoint), 0x00FF00, TTeXSize::GetSize(5, sdPoint));
    matrix->AddLine(mlsDashLine, TTeXSize::Default());
    matrix->AddColumnToRow(matrix->AddRow(TTeXSize::GetSize(1, sdEx)),
                           std::make_unique<TMathAlphaAtom>(nullptr, U'b'));
    return matrix;
}

} // namespace

TEST(EqAtomsMatrixStream, RecordRoundTripKeepsEveryPart)
{
    // Both modes are run because the odd and even sizes are stored only when odd/even spacing is
    // on.
    for (const bool oddEven : {false, true}) {
        SCOPED_TRACE(oddEven);
        const auto matrix = FullMatrix(oddEven);
        const QByteArray record = SpaceTestRecord(matrix.get());
        // The size the atom reports must equal the length of the record it actually writes.
        EXPECT_EQ(SizeOfAtom(matrix.get()), record.size());

        const TMathAtomPtr loaded = SpaceTestLoad(record);
        auto* copy = dynamic_cast<TMathMatrixAtom*>(loaded.get());
        ASSERT_NE(copy, nullptr);
        // Writing the loaded copy again must give the same bytes, which catches any field that is
        // dropped or changed on either side.
        EXPECT_EQ(SpaceTestRecord(copy), record);
        EXPECT_EQ(copy->Producer(), mpTeXEnvPMatrix);
        EXPECT_TRUE(copy->IsCases());
        EXPECT_EQ(copy->RightDelimiter(), U')');
        EXPECT_EQ(copy->OddEvenColsSpacing(), oddEven);
        EXPECT_FALSE(copy->LineColorAsTextColor());
        EXPECT_EQ(copy->LineColor(), 0x102030);
        ASSERT_EQ(copy->Columns().Count(), 4);
        EXPECT_EQ(copy->Columns().ColumnsCount(), 2);
        EXPECT_EQ(copy->Columns().Item(3)->LineColor(), 0x0000FF);
        EXPECT_EQ(copy->Columns().Item(2)->Index(), 1);
        ASSERT_EQ(copy->RowEntryCount(), 4);
        const auto& row = static_cast<const TMathMatrixRow&>(*copy->RowEntry(0));
        EXPECT_EQ(row.RowAlign(), aaCenter);
        ASSERT_EQ(row.CellCount(), 2);
        // Loaded cells must have the loaded matrix as owner.
        EXPECT_EQ(row.Cell(0)->Owner(), copy);
        EXPECT_EQ(row.Cell(1), nullptr);
        const auto& rule = static_cast<const TMathMatrixLine&>(*copy->RowEntry(1));
        EXPECT_EQ(rule.LineColor(), 0x00FF00);
        EXPECT_TRUE(rule.ExtraSpace().IsEqual(TTeXSize::GetSize(5, sdPoint)));
        EXPECT_TRUE(static_cast<const TMathMatrixLine&>(*copy->RowEntry(2)).ParentLineColor());
    }
}

TEST(EqAtomsMatrixStream, OnlyTheSpacingInUseIsStored)
{
    const auto oddEven = FullMatrix(true);
    TMathMatrixAtom receiver;
    receiver.SetHorzShift(TTeXSize::GetSize(7, sdPoint));
    receiver.SetHorzGap(TTeXSize::GetSize(8, sdPoint));
    // The source holds HorzShift 3pt and an empty HorzGap, yet the receiver keeps its preset 7pt
    // and 8pt: in odd/even mode only the odd and even sizes are read.
    LoadInto(receiver, DataOf(*oddEven));
    EXPECT_TRUE(receiver.OddEvenColsSpacing());
    EXPECT_TRUE(receiver.OddHorzGap().IsEqual(TTeXSize::GetEntity(1.5, mcBaseLineHeight)));
    EXPECT_TRUE(receiver.EvenHorzShift().IsEqual(TTeXSize::GetSize(4, sdMu)));
    EXPECT_TRUE(receiver.HorzShift().IsEqual(TTeXSize::GetSize(7, sdPoint)));
    EXPECT_TRUE(receiver.HorzGap().IsEqual(TTeXSize::GetSize(8, sdPoint)));

    // Without odd/even spacing the four sizes are not stored at all.
    const auto plain = FullMatrix(false);
    plain->SetOddHorzGap(TTeXSize::GetSize(9, sdPoint));
    plain->SetHorzGap(TTeXSize::Empty());
    // The data must match an untouched plain matrix, so an odd gap set while odd/even mode is off
    // is not written and does not turn the mode on.
    EXPECT_EQ(DataOf(*plain), DataOf(*FullMatrix(false)));
}

TEST(EqAtomsMatrixStream, OwnColoursAddFourBytes)
{
    struct Case
    {
        const char* Name;
        std::function<void(TMathMatrixAtom&)> GiveOwnColour;
    };
    const Case cases[] = {
        {"row rule",
         [](TMathMatrixAtom& AMatrix) {
             // RowEntry(2) is the rule added with AddLine, which inherits until this call.
             static_cast<TMathMatrixLine&>(*AMatrix.RowEntry(2)).SetParentLineColor(false);
         }},
        {"column rule",
         [](TMathMatrixAtom& AMatrix) {
             // Item(1) is the first column rule, the dashed one, which FullMatrix leaves
             // inheriting.
             AMatrix.Columns().Item(1)->SetParentLineColor(false);
         }},
        {"matrix rules",
         [](TMathMatrixAtom& AMatrix) {
             AMatrix.SetLineColorAsTextColor(false);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        auto matrix = FullMatrix(false);
        // With the matrix rules taking the text colour, the before data holds no matrix colour;
        // each case then adds exactly one own colour.
        matrix->SetLineColorAsTextColor(true);
        const QByteArray before = DataOf(*matrix);
        EXPECT_EQ(matrix->SizeOfData(), before.size());
        test.GiveOwnColour(*matrix);
        const QByteArray after = DataOf(*matrix);
        // Each own colour adds four bytes, and SizeOfData must follow the change.
        EXPECT_EQ(after.size(), before.size() + 4);
        EXPECT_EQ(matrix->SizeOfData(), after.size());
    }
}

TEST(EqAtomsMatrixStream, CorruptRecordsAreStreamErrors)
{
    // One row entry, a rule, at the end: count (type byte, value), kind, extra space,
    // style, thickness, inherit flag.
    TMathMatrixAtom withRule;
    withRule.AddLine(mlsSolidLine, TTeXSize::Default());
    const QByteArray ruleData = DataOf(withRule);
    // One empty row at the end: kind, extra space, alignment, cell count (type, value).
    TMathMatrixAtom withRow;
    withRow.AddRow(TTeXSize::Default());
    const QByteArray rowData = DataOf(withRow);
    // The definition count follows the common data and eight one-byte fields.
    const TMathMatrixAtom empty;
    const QByteArray emptyData = DataOf(empty);
    // The size of the data TMathAtom writes itself, which is where the matrix fields begin.
    const int commonData = empty.TMathAtom::SizeOfData();

    struct Case
    {
        const char* Name;
        QByteArray Data;
        int Offset;
        char Value;
    };
    // For the rule data, size-5 is the kind byte and size-6 the count value. For the row data,
    // size-3 is the alignment and size-1 the cell count value. The definition count value is one
    // byte past its type byte, which follows the eight one-byte fields. Counts of 100 or 120 ask
    // for entries the data does not hold.
    const Case cases[] = {
        {"row kind 2", ruleData, int(ruleData.size()) - 5, 2},
        {"row kind 255", ruleData, int(ruleData.size()) - 5, char(255)},
        {"row count past the end", ruleData, int(ruleData.size()) - 6, 100},
        {"cell count past the end", rowData, int(rowData.size()) - 1, 100},
        {"definition count past the end", emptyData, commonData + 8 + 1, 120},
        {"producer past the list", emptyData, commonData, 30},
        {"row alignment past the list", rowData, int(rowData.size()) - 3, 4},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        QByteArray data = test.Data;
        TMathMatrixAtom check;
        // The unpatched data must load cleanly, so any later error comes from the changed byte.
        EXPECT_NO_THROW(LoadInto(check, data));
        data[test.Offset] = test.Value;
        TMathMatrixAtom target;
        // Only EMathReadException is caught; any other exception escapes and fails the test, and a
        // load that succeeds reaches ADD_FAILURE.
        try {
            LoadInto(target, data);
            ADD_FAILURE() << "no error";
        } catch (const EMathReadException& error) {
            EXPECT_EQ(error.Code(), meInvalidHeader);
        }
    }
}
