/*
 * Checks a toggle atom that holds a list of alternatives and shows one of them. It keeps a stored
 * selection apart from the shown index, and Toggle steps only the shown index. The helpers build a
 * toggle with one letter atom per character, render it as LaTeX or OMML, and read the letter now
 * shown. Another helper round-trips a toggle through its byte record after writing the selection
 * property directly, which skips the clamping that SetSelection applies. The tests cover stepping,
 * clamping, each writer's output, a selection outside the list, layout of the shown alternative
 * alone, and tree queries, copying and removal.
 */
#include "equation/atoms/ToggleAtom.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/foundations/MathBytePacking.h"
#include "tests/equation/atoms/AtomLayoutTest.h"
#include "tests/equation/atoms/SpaceTestKinds.h"

#include <gtest/gtest.h>

namespace {

// A toggle of one letter per character of AItems.
std::unique_ptr<TMathToggleAtom> ToggleOf(const QString& AItems)
{
    // Letters are added in string order, so index 0 is the first character; an empty string gives
    // a toggle with no alternatives.
    auto toggle = std::make_unique<TMathToggleAtom>();
    for (const QChar c : AItems)
        toggle->AddAtom(std::make_unique<TMathAlphaAtom>(nullptr, c.unicode()));
    return toggle;
}

QString ToggleLatex(TMathAtom& AAtom, TLatexCompartibleMode AMode)
{
    QStringList defines;
    QStringList packages;
    // Defines and packages are collected here and then dropped; only the returned body text is
    // compared.
    return AAtom.BodyToLatex(false, AMode, defines, packages);
}

QString ToggleOmml(TMathAtom& AAtom)
{
    // Every OMML check uses the same font and size; the tests look only at which letters appear or
    // whether the result is empty.
    return AAtom.ToOMML(nullptr, false, false, QStringLiteral("Cambria Math"), 20);
}

char32_t ShownToggleLetter(const TMathToggleAtom& AToggle)
{
    const auto* letter = dynamic_cast<const TMathAlphaAtom*>(AToggle.CurrentAtom());
    // Returns 0 when no alternative is shown or the shown one is not a letter atom.
    return letter ? letter->Value() : 0;
}

// The toggle read back from its own record, with its stored selection set directly first.
TMathAtomPtr LoadedWithSelection(TMathToggleAtom& AToggle, qint32 ASelection)
{
    // Writing the 4-byte property stores any qint32 as it is, for example 7 or -2 on a two-item
    // toggle, values SetSelection would clamp.
    AToggle.SetAtomProperty(TMathToggleAtom::SelectionProperty, WriteToBytes(&ASelection, 4));
    const QByteArray record = SpaceTestRecord(&AToggle);
    // The record length must match SizeOfAtom before the record is read back.
    EXPECT_EQ(SizeOfAtom(&AToggle), record.size());
    return SpaceTestLoad(record);
}

class EqAtomsToggleLayout : public TAtomLayoutTest
{
protected:
    // The fixture's layout state is prepared before each test, since LayOut and ToSVG below use
    // it.
    void SetUp() override { SetUpLayout(36, 96); }
};

} // namespace

TEST(EqAtomsToggle, ToggleCyclesTheShownAlternativeOnly)
{
    auto three = ToggleOf("abc");
    QString shown;
    // Four steps over three letters show a, b, c and then wrap back to a, and every step reports
    // success.
    for (int i = 0; i < 4; ++i) {
        shown += QChar(char16_t(ShownToggleLetter(*three)));
        EXPECT_TRUE(three->Toggle());
    }
    EXPECT_EQ(shown, QStringLiteral("abca"));
    EXPECT_TRUE(three->HasAlternatives());

    auto one = ToggleOf("a");
    // With one alternative Toggle returns false and leaves index 0. Such an item reports no top
    // toggle, while an item of a toggle with alternatives reports that toggle.
    EXPECT_FALSE(one->Toggle());
    EXPECT_EQ(one->CurrentSelection(), 0);
    EXPECT_FALSE(one->HasAlternatives());
    EXPECT_EQ(one->List().front()->GetTopToggle(), nullptr);
    EXPECT_EQ(three->List().front()->GetTopToggle(), three.get());

    // The stored selection stays; a loaded toggle shows it again.
    auto stepped = ToggleOf("abc");
    stepped->SetSelection(1);
    // Toggle moves the shown index from 1 to 2; the stored selection stays 1.
    stepped->Toggle();
    EXPECT_EQ(stepped->Selection(), 1);
    EXPECT_EQ(stepped->CurrentSelection(), 2);
    // The record keeps the stored selection rather than the shown one, so the loaded copy shows
    // index 1 again and its items are owned by the copy.
    const TMathAtomPtr loaded = SpaceTestLoad(SpaceTestRecord(stepped.get()));
    const auto* copy = dynamic_cast<const TMathToggleAtom*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Selection(), 1);
    EXPECT_EQ(copy->CurrentSelection(), 1);
    EXPECT_EQ(copy->List()[2]->Owner(), copy);
}

TEST(EqAtomsToggle, SetSelectionClampsToTheAlternatives)
{
    struct
    {
        const char* Items;
        int Value;
        int Expected;
    } const cases[] = {{"abc", 7, 2}, {"abc", -3, 0}, {"", 2, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        auto toggle = ToggleOf(QString::fromLatin1(c.Items));
        toggle->SetSelection(c.Value);
        EXPECT_EQ(toggle->Selection(), c.Expected);
        EXPECT_EQ(toggle->CurrentSelection(), c.Expected);
    }
    auto empty = ToggleOf(QString());
    empty->SetSelection(2);
    // An empty toggle shows nothing and writes empty OMML.
    EXPECT_EQ(empty->CurrentAtom(), nullptr);
    EXPECT_EQ(ToggleOmml(*empty), QString());

    // An unchanged value leaves the shown alternative where Toggle put it.
    auto stepped = ToggleOf("abc");
    stepped->SetSelection(1);
    stepped->Toggle();
    // Setting the same stored value again does not reset the shown index, which stays at 2 after
    // the earlier Toggle.
    stepped->SetSelection(1);
    EXPECT_EQ(stepped->CurrentSelection(), 2);
}

TEST(EqAtomsToggle, SecondAlternativeSelectedInEveryForm)
{
    auto toggle = ToggleOf("ab");
    toggle->SetSelection(1);
    // Native LaTeX numbers the selection from 1, so index 1 is written as [2]. MathJax drops the
    // number, and classic writes only the first alternative in braces.
    EXPECT_EQ(ToggleLatex(*toggle, lcmNative), QStringLiteral("\\toggle[2]{a}{b} \\endtoggle"));
    EXPECT_EQ(ToggleLatex(*toggle, lcmMathJax), QStringLiteral("\\toggle{a}{b} \\endtoggle"));
    EXPECT_EQ(ToggleLatex(*toggle, lcmClassic), QStringLiteral("{a}"));
    QStringList defines;
    QStringList packages;
    // Asking for group braces wraps the whole toggle in one more pair.
    EXPECT_EQ(toggle->BodyToLatex(true, lcmNative, defines, packages),
              QStringLiteral("{\\toggle[2]{a}{b} \\endtoggle}"));
    // MathML uses the same 1-based count in its selection attribute.
    EXPECT_EQ(
        toggle->ToMathML(false, false),
        QStringLiteral("<maction actiontype=\"toggle\" selection=\"2\"><mi>a</mi><mi>b</mi></maction>"));
    const QString omml = ToggleOmml(*toggle);
    // OMML carries only the shown alternative, while ToText joins every alternative.
    EXPECT_TRUE(omml.contains(QStringLiteral(">b</m:t>"))) << omml.toStdString();
    EXPECT_FALSE(omml.contains(QStringLiteral(">a</m:t>")));
    EXPECT_EQ(toggle->ToText(), QStringLiteral("ab"));

    toggle->SetSelection(0);
    toggle->SetHyperlink(QStringLiteral("u"));
    // Selection 0 writes no option, and a hyperlink goes onto the maction element as href.
    EXPECT_EQ(ToggleLatex(*toggle, lcmNative), QStringLiteral("\\toggle{a}{b} \\endtoggle"));
    EXPECT_EQ(toggle->BodyToMathML(false, false, true),
              QStringLiteral("<maction actiontype=\"toggle\" href=\"u\"><mi>a</mi><mi>b</mi></maction>"));
    // A toggle with no alternatives writes an empty group in native LaTeX.
    EXPECT_EQ(ToggleLatex(*ToggleOf(QString()), lcmNative), QStringLiteral("{}"));
}

// A selection from a record or a property may lie outside the list: nothing is shown, and
// the writers never reach past the list.
TEST_F(EqAtomsToggleLayout, SelectionOutsideTheListShowsNothing)
{
    struct
    {
        qint32 Stored;
        const char* Native;
        const char* MathML;
    } const cases[] = {
        {7, "\\toggle[8]{a}{b} \\endtoggle",
         "<maction actiontype=\"toggle\" selection=\"8\"><mi>a</mi><mi>b</mi></maction>"},
        // No reader takes a number below 1, so none is written.
        {-2, "\\toggle{a}{b} \\endtoggle", "<maction actiontype=\"toggle\"><mi>a</mi><mi>b</mi></maction>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        auto source = ToggleOf("ab");
        // The loaded toggle keeps the out-of-range value as both its stored and its shown
        // selection.
        const TMathAtomPtr loaded = LoadedWithSelection(*source, c.Stored);
        auto* toggle = dynamic_cast<TMathToggleAtom*>(loaded.get());
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->Selection(), c.Stored);
        EXPECT_EQ(toggle->CurrentSelection(), c.Stored);
        EXPECT_EQ(toggle->CurrentAtom(), nullptr);

        // With nothing shown, the layout data is empty, the SVG is empty and the side class falls
        // back to macOrd.
        EXPECT_TRUE(LayOut(*toggle).IsEqual(TLayoutData()));
        QStringList defs;
        EXPECT_EQ(toggle->ViewInfo()->ToSVG(0, 0, layout, defs), QString());
        EXPECT_EQ(toggle->GetSideClass(0), macOrd);
        EXPECT_EQ(ToggleOmml(*toggle), QString());
        // Native output writes the stored value plus one even past the list (7 becomes [8]), while
        // the MathJax and classic output stay the same for both values.
        EXPECT_EQ(ToggleLatex(*toggle, lcmNative), QString::fromUtf8(c.Native));
        EXPECT_EQ(ToggleLatex(*toggle, lcmMathJax), QStringLiteral("\\toggle{a}{b} \\endtoggle"));
        EXPECT_EQ(ToggleLatex(*toggle, lcmClassic), QStringLiteral("{a}"));
        EXPECT_EQ(toggle->ToMathML(false, false), QString::fromUtf8(c.MathML));

        QByteArray bytes;
        toggle->GetAtomProperty(TMathToggleAtom::SelectionProperty, bytes);
        // The property reads back exactly the 4 bytes that were written.
        EXPECT_EQ(bytes, WriteToBytes(&c.Stored, 4));
        // Stepping brings the shown alternative back to the list.
        EXPECT_TRUE(toggle->Toggle());
        // From 7 and from -2 alike, one step shows index 0.
        EXPECT_EQ(ShownToggleLetter(*toggle), U'a');
    }
}

TEST_F(EqAtomsToggleLayout, OnlyTheShownAlternativeIsLaidOut)
{
    auto toggle = ToggleOf("mi");
    // The superscript belongs to the toggle, not to an alternative, so the base width compared
    // below excludes it.
    toggle->AddSuperscript(std::make_unique<TMathAlphaAtom>(nullptr, U'2'));
    const TLayoutData wide = LayOut(*toggle);
    // Only the shown alternative gets view info; the hidden one has none.
    const TCustomMathViewInfo* shown = toggle->List()[0]->ViewInfo();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(toggle->List()[1]->ViewInfo(), nullptr);
    EXPECT_EQ(toggle->ViewInfo()->BaseLayoutData().Width, shown->LayoutData().Width);

    // Moving the toggle's view shifts the shown alternative by the same offsets.
    toggle->ViewInfo()->MoveBy(7, 3);
    EXPECT_EQ(shown->OffsetX(), 7);
    EXPECT_EQ(shown->OffsetY(), 3);

    ASSERT_TRUE(toggle->Toggle());
    const TLayoutData narrow = LayOut(*toggle);
    // After stepping to i the layout narrows, and the base width now follows the second
    // alternative.
    EXPECT_LT(narrow.Width, wide.Width);
    EXPECT_EQ(toggle->ViewInfo()->BaseLayoutData().Width, toggle->List()[1]->ViewInfo()->LayoutData().Width);
}

TEST(EqAtomsToggle, TreeQueriesCopiesAndRemoval)
{
    auto toggle = ToggleOf("abc");
    toggle->SetSelection(1);

    bool owned = true;
    // owned comes back false, and the test takes the returned list of every alternative into a
    // unique_ptr.
    const std::unique_ptr<TMathAtom> base(toggle->GetBaseAtom(owned));
    EXPECT_FALSE(owned);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->IsAtomList());
    // U+2007 characters are removed from the list's text before it is compared with the three
    // letters.
    EXPECT_EQ(base->ToText().remove(QChar(0x2007)), QStringLiteral("abc"));
    // A toggle with no alternatives has no base atom.
    EXPECT_EQ(TMathToggleAtom().GetBaseAtom(owned), nullptr);

    TMathChildPos pos;
    EXPECT_TRUE(toggle->GetChildPos(*toggle->List()[2], pos));
    EXPECT_EQ(pos.Index, 2);
    // HaveChild accepts -1 but rejects index 3, one past the last of the three items.
    EXPECT_TRUE(toggle->HaveChild(mctItem, -1));
    EXPECT_FALSE(toggle->HaveChild(mctItem, 3));

    TMathToggleAtom copy;
    copy.AddAtom(std::make_unique<TMathAlphaAtom>(nullptr, U'z'));
    // Assign replaces the existing z, carries the selection so b is shown, and makes the copy the
    // owner of the copied items.
    copy.Assign(*toggle);
    EXPECT_EQ(copy.ToText(), QStringLiteral("abc"));
    EXPECT_EQ(ShownToggleLetter(copy), U'b');
    EXPECT_EQ(copy.List()[0]->Owner(), &copy);

    // Taking out the shown alternative leaves the index, which now names the next one.
    const TMathAtomPtr removed = toggle->RemoveAtom(1);
    // A removed item comes back with no owner.
    EXPECT_EQ(removed->Owner(), nullptr);
    EXPECT_EQ(toggle->CurrentSelection(), 1);
    EXPECT_EQ(ShownToggleLetter(*toggle), U'c');
    // A second removal leaves index 1 past the single remaining item, so nothing is shown.
    toggle->RemoveAtom(1);
    EXPECT_EQ(toggle->CurrentAtom(), nullptr);
}
