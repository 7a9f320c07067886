/*
 * Exercises TMathAtomList with the test tokens of ListTestKinds. It covers adding and inserting,
 * with null skipped and bad indices throwing EQZException, and extract, remove and replace, which
 * hand atoms back ownerless while delete destroys them. It also covers style passed on by
 * extraction and CreateFromAtom, side classes, atom property 15, setters reaching nested atoms,
 * visit order and positions, view infos, deep Assign and the kind hooks. TWatchedList keeps raw
 * pointers to its tokens and a destruction flag for each, so a test can tell whether an atom was
 * freed or handed out.
 */
#include "equation/atoms/AtomList.h"

#include "core/delphi/Exceptions.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/MathBytePacking.h"
#include "tests/equation/atoms/ListTestKinds.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using EqAtomsAtomList = ListTestKindsFixture;

// Tokens a, b, c ... each reporting its destruction into a flag of its own.
struct TWatchedList
{
    // Tokens are named 'a', 'b', and so on. Destroyed has 8 slots, so ACount must not exceed 8.
    // The pointers in Atoms are valid only while each atom lives.
    explicit TWatchedList(int ACount)
    {
        for (int i = 0; i < ACount; ++i) {
            auto token = ListToken(QString(QChar('a' + i)));
            token->Destroyed = &Destroyed[std::size_t(i)];
            Atoms.push_back(token.get());
            List->AddAtom(std::move(token));
        }
    }
    std::unique_ptr<TMathAtomList> List = std::make_unique<TMathAtomList>();
    std::vector<TMathAtom*> Atoms;
    std::array<bool, 8> Destroyed{};
};

TEST_F(EqAtomsAtomList, AddAndInsertAdoptAndIgnoreNull)
{
    TMathAtomList list;
    list.AddAtom(ListToken("b"));
    list.AddAtom(nullptr);
    list.InsertAtom(0, ListToken("a"));
    list.InsertAtom(2, nullptr);
    std::vector<TMathAtomPtr> more;
    more.push_back(ListToken("x"));
    more.push_back(nullptr);
    more.push_back(ListToken("y"));
    // Null entries are skipped, so the list becomes [a x y b]; adding an empty vector changes
    // nothing.
    list.InsertAtoms(1, std::move(more));
    list.AddAtoms({});

    EXPECT_EQ(DescribeListTree(list), "[a x y b]");
    for (const TMathAtomPtr& item : list.List()) {
        EXPECT_EQ(item->Owner(), &list);
        EXPECT_TRUE(item->IsInList());
    }
    // With four items, inserting at 5, extracting at 4, deleting two items from 3 and reading from
    // -1 are all out of range.
    EXPECT_THROW(list.InsertAtom(5, ListToken("z")), EQZException);
    EXPECT_THROW(list.ExtractAtom(4, false), EQZException);
    EXPECT_THROW(list.DeleteAtoms(3, 2), EQZException);
    EXPECT_THROW(list.GetAtoms(-1, 1), EQZException);
}

TEST_F(EqAtomsAtomList, ExtractRemoveAndReplaceHandAtomsOverOwnerless)
{
    TWatchedList watched(5);
    TMathAtomList& list = *watched.List;

    // Extracting "b" from [a b c d e] leaves [a c d e].
    TMathAtomPtr extracted = list.ExtractAtom(1, false);
    EXPECT_EQ(extracted.get(), watched.Atoms[1]);
    EXPECT_EQ(extracted->Owner(), nullptr);

    // After the extraction, indices 2 and 3 hold "d" and "e", which are removed to leave [a c].
    std::vector<TMathAtomPtr> removed = list.RemoveAtoms(2, 2);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].get(), watched.Atoms[3]);
    EXPECT_EQ(removed[1]->Owner(), nullptr);

    TMathAtomPtr replaced = list.ReplaceAtom(watched.Atoms[2], ListToken("z"));
    EXPECT_EQ(replaced.get(), watched.Atoms[2]);
    EXPECT_EQ(replaced->Owner(), nullptr);
    EXPECT_EQ(list.List()[1]->Owner(), &list);
    EXPECT_EQ(DescribeListTree(list), "[a z]");
    // "c" was handed back by the replacement, not destroyed.
    EXPECT_FALSE(watched.Destroyed[2]);

    // A script is replaced by the base; an atom the list does not hold changes nothing.
    list.AddSuperscript(ListToken("s"));
    EXPECT_EQ(list.ReplaceAtom(list.Superscript(), ListToken("t"))->Owner(), nullptr);
    EXPECT_EQ(list.ReplaceAtom(extracted.get(), ListToken("u")), nullptr);
    EXPECT_EQ(DescribeListTree(list), "[a z]^(t)");

    // Deleting, unlike extracting, destroys the atom. Resetting the list afterwards leaves alone
    // the atoms already handed out.
    list.DeleteAtoms(0, 1);
    EXPECT_TRUE(watched.Destroyed[0]);
    watched.List.reset();
    EXPECT_FALSE(watched.Destroyed[1]);
    EXPECT_FALSE(watched.Destroyed[3]);
    EXPECT_EQ(DescribeListTree(*extracted), "b");
}

TEST_F(EqAtomsAtomList, ExtractAllAndGetAtomsKeepTheOrder)
{
    TWatchedList watched(3);
    // Asking for five items from index 1 of three gives only the two that exist, and they stay
    // owned by the list.
    const std::vector<TMathAtom*> middle = watched.List->GetAtoms(1, 5);
    EXPECT_EQ(middle, std::vector<TMathAtom*>(watched.Atoms.begin() + 1, watched.Atoms.end()));
    EXPECT_EQ(middle[0]->Owner(), watched.List.get());

    std::vector<TMathAtomPtr> all = watched.List->ExtractAllAtoms(false, false);
    EXPECT_EQ(watched.List->Count(), 0);
    ASSERT_EQ(all.size(), 3u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].get(), watched.Atoms[i]);
        EXPECT_EQ(all[i]->Owner(), nullptr);
    }
}

TEST_F(EqAtomsAtomList, ExtractWithListStylePassesWhatTheItemInherits)
{
    auto makeList = [] {
        auto list = std::make_unique<TMathAtomList>();
        list->SetParentColor(false);
        list->SetColor(0x0000FF);
        list->SetParentBackground(false);
        list->SetBackground(0x00FF00);
        list->SetParentAlign(false);
        list->SetAlign(aaRight);
        list->SetFontname(QStringLiteral("Asana Math"));
        list->SetAtomSize(msLarge1, {});
        list->SetHyperlink(QStringLiteral("#top"));
        list->SetStatusLine(QStringLiteral("status"));
        list->AddTooltipMath(ListToken("t"));
        auto item = ListToken("x");
        item->SetParentColor(false);
        item->SetColor(0x123456);
        list->AddAtom(std::move(item));
        return list;
    };

    auto styled = makeList();
    // With the style flag set, the item keeps its own colour but takes the list's background,
    // alignment, font, size, link, status line and tooltip. The tooltip moves off the list, which
    // loses that property.
    TMathAtomPtr item = styled->ExtractAtom(0, true);
    EXPECT_EQ(item->Color(), 0x123456);
    EXPECT_FALSE(item->ParentBackground());
    EXPECT_EQ(item->Background(), 0x00FF00);
    EXPECT_EQ(item->Align(), aaRight);
    EXPECT_EQ(item->GetFontname({}), "Asana Math");
    EXPECT_EQ(item->GetAtomSize(), msLarge1);
    EXPECT_EQ(item->Hyperlink(), "#top");
    EXPECT_EQ(item->StatusLine(), "status");
    ASSERT_NE(item->TooltipMath(), nullptr);
    EXPECT_EQ(styled->TooltipMath(), nullptr);
    EXPECT_FALSE(styled->Properties().Contains(mapTooltipMath));

    auto plain = makeList();
    // Without the style flag, the item still comes out with the list's alignment and ParentAlign
    // false. Its background, size and properties stay its own defaults, and the tooltip stays on
    // the list.
    item = plain->ExtractAtom(0, false);
    EXPECT_FALSE(item->ParentAlign());
    EXPECT_EQ(item->Align(), aaRight);
    EXPECT_TRUE(item->ParentBackground());
    EXPECT_TRUE(item->DefaultSize());
    EXPECT_TRUE(item->Properties().IsEmpty());
    EXPECT_NE(plain->TooltipMath(), nullptr);
}

TEST_F(EqAtomsAtomList, CreateFromAtomMovesTheAtomsOwnProperties)
{
    auto atom = ListToken("x");
    atom->SetParentColor(false);
    atom->SetColor(0x0000FF);
    atom->SetAtomSize(msSmall, {});
    atom->SetHyperlink(QStringLiteral("#a"));
    atom->AddTooltipMath(ListToken("t"));
    TMathAtom* raw = atom.get();

    // The list takes over the atom's colour, size, link and tooltip, and the atom is left with the
    // defaults.
    const auto list = TMathAtomList::CreateFromAtom(nullptr, std::move(atom));
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(raw->Owner(), list.get());
    EXPECT_FALSE(list->ParentColor());
    EXPECT_EQ(list->Color(), 0x0000FF);
    EXPECT_EQ(list->GetAtomSize(), msSmall);
    EXPECT_EQ(list->Hyperlink(), "#a");
    ASSERT_NE(list->TooltipMath(), nullptr);
    EXPECT_EQ(DescribeListTree(*list->TooltipMath()), "t");

    EXPECT_TRUE(raw->ParentColor());
    EXPECT_TRUE(raw->DefaultSize());
    EXPECT_TRUE(raw->Properties().IsEmpty());
    EXPECT_EQ(raw->TooltipMath(), nullptr);
}

TEST_F(EqAtomsAtomList, SideClassesFollowTheItemsOrTheTransparentFlag)
{
    // Items given as classes; a space item is macSpace, the first non-space item shows
    // macBin on its left and the last macRel on its right.
    struct TCase
    {
        std::vector<TMathAtomClass> Items;
        bool Transparent;
        bool Scripted;
        TMathAtomClass Whole, Left, Right;
    };
    const TCase cases[] = {
        {{macOp}, false, false, macOp, macOp, macOp},
        {{macOp}, true, true, macOp, macOp, macOp},
        {{macOp, macOrd}, false, false, macOrd, macOrd, macOrd},
        {{macSpace, macOp, macPunct, macSpace}, true, false, macOrd, macBin, macRel},
        {{macOp, macPunct}, true, true, macOrd, macOrd, macOrd},
        {{macSpace, macSpace}, true, false, macOrd, macOrd, macOrd},
        {{}, true, false, macOrd, macOrd, macOrd},
    };
    for (const TCase& c : cases) {
        TMathAtomList list;
        list.SetTransparentSpacing(c.Transparent);
        for (const TMathAtomClass itemClass : c.Items) {
            auto token = ListToken("x");
            token->SideClass = itemClass;
            if (itemClass != macSpace) {
                token->LeftClass = macBin;
                token->RightClass = macRel;
            }
            list.AddAtom(std::move(token));
        }
        if (c.Scripted)
            list.AddSubscript(ListToken("i"));
        // A one-item list reports the item's own side classes, macBin on the left and macRel on
        // the right, whatever the row expects. Otherwise the left and right classes come from the
        // first and last non-space items only when the list is transparent and has no scripts, and
        // are macOrd in every other case.
        const bool single = c.Items.size() == 1;
        EXPECT_EQ(list.GetSideClass(0), c.Whole) << c.Items.size();
        EXPECT_EQ(list.GetSideClass(1), single ? macBin : c.Left) << c.Items.size();
        EXPECT_EQ(list.GetSideClass(2), single ? macRel : c.Right) << c.Items.size();
        // The && keeps Items[0] unread in the empty case. Only a list whose single item is macOp
        // counts as an operator.
        EXPECT_EQ(list.IsOperator(), single && c.Items[0] == macOp);
    }
}

TEST_F(EqAtomsAtomList, TransparentSpacingIsAtomPropertyFifteen)
{
    TMathAtomList list;
    EXPECT_TRUE(list.CanSetAtomProperty(TMathAtomList::TransparentSpacingProperty));
    // Property 15 is the transparent flag, and 16 cannot be set on a list.
    EXPECT_FALSE(list.CanSetAtomProperty(16));
    const quint8 on = 1;
    list.SetAtomProperty(15, WriteToBytes(&on, 1));
    EXPECT_TRUE(list.TransparentSpacing());
    QByteArray bytes;
    // The flag reads back as one byte, and a zero byte turns it off.
    list.GetAtomProperty(15, bytes);
    EXPECT_EQ(bytes, QByteArray(1, '\x01'));
    list.SetAtomProperty(15, QByteArray(1, '\0'));
    EXPECT_FALSE(list.TransparentSpacing());
}

TEST_F(EqAtomsAtomList, SettersReachTheItemsAndTheListsScripts)
{
    TWatchedList watched(2);
    TMathAtomList& list = *watched.List;
    list.AddSuperscript(ListToken("s"));
    auto inner = ListOf({});
    inner->AddAtom(ListToken("n"));
    TMathAtom* nested = inner->List()[0].get();
    list.AddAtom(std::move(inner));

    // Each setter reaches the direct items, the items of nested lists and the list's own scripts.
    list.SetVariant(mvBold);
    list.SetLineColor(0x00FF00);
    list.TrySetAtomSize(msSmall, {});
    for (TMathAtom* atom : {watched.Atoms[0], watched.Atoms[1], list.Superscript(), nested}) {
        const auto& token = static_cast<const TListTestToken&>(*atom);
        EXPECT_EQ(token.Variant, mvBold);
        EXPECT_EQ(token.LineColor, 0x00FF00);
        EXPECT_EQ(token.GetAtomSize(), msSmall);
    }
    list.SetAtomSize(msLarge1, {});
    EXPECT_EQ(nested->GetAtomSize(), msLarge1);
    // TrySetAtomSize leaves a size that is set already.
    list.TrySetAtomSize(msSmall, {});
    EXPECT_EQ(watched.Atoms[1]->GetAtomSize(), msLarge1);
}

TEST_F(EqAtomsAtomList, VisitsAndPositionsCoverTheItems)
{
    auto list = ListOf({});
    list->AddAtom(ListToken("a"));
    auto inner = ListOf({});
    inner->AddAtom(ListToken("b"));
    inner->AddSubscript(ListToken("c"));
    TMathAtom* b = inner->List()[0].get();
    list->AddAtom(std::move(inner));
    list->AddSuperscript(ListToken("s"));

    QStringList forward;
    QStringList backward;
    const auto record = [](QStringList& ANames) {
        return [&ANames](TMathAtom& AAtom) {
            ANames << (AAtom.IsAtomList() ? QStringLiteral("L") : DescribeListTree(AAtom));
            return false;
        };
    };
    list->ForEachAtom(record(forward));
    list->ForEachAtomBackward(record(backward));
    // Each walk visits an atom first, then its scripts, then its items, so both the root and the
    // inner list precede their contents. The backward walk is the exact reverse.
    EXPECT_EQ(forward.join(' '), "L s a L c b");
    EXPECT_EQ(backward.join(' '), "b c L a s L");

    // Stopping early: the first visitor answer true ends the walk.
    int visited = 0;
    EXPECT_TRUE(list->ForEachAtom([&](TMathAtom& AAtom) { return ++visited, &AAtom == b; }));
    // "b" is the sixth atom in forward order, so the walk stops there and returns true.
    EXPECT_EQ(visited, 6);

    std::vector<TMathAtom*> all;
    list->GetAllAtoms(all);
    // Five atoms are collected: all descendants and scripts but not the root, with the root's
    // superscript last.
    EXPECT_EQ(all.size(), 5u);
    EXPECT_EQ(all.back(), list->Superscript());

    TMathChildPos pos;
    EXPECT_TRUE(list->GetDescendantPos(*b, pos));
    // For a deeper descendant, Index is that of the direct child holding it, here the inner list
    // at 1.
    EXPECT_EQ(pos.Index, 1);
    EXPECT_FALSE(list->GetChildPos(*b, pos));
    // GetChildPos accepts direct children only, and on failure it sets Index to -1.
    EXPECT_EQ(pos.Index, -1);
    EXPECT_TRUE(list->GetChildPos(*list->List()[1], pos));
    EXPECT_EQ(pos.Index, 1);
}

TEST_F(EqAtomsAtomList, ViewInfosComeAndGoWithTheItems)
{
    auto inner = ListOf({});
    inner->AddAtom(ListToken("b"));
    TMathAtom* b = inner->List()[0].get();
    auto list = ListOf({});
    list->AddAtom(std::move(inner));
    list->AddSuperscript(ListToken("s"));

    // Setting up view infos reaches nested items and scripts, and FreeInfos clears them all again,
    // including the list's own.
    list->InitViewInfo(TEquationLayoutInfo(), TDrawInfoParams());
    EXPECT_NE(b->ViewInfo(), nullptr);
    EXPECT_NE(list->Superscript()->ViewInfo(), nullptr);
    list->FreeInfos();
    EXPECT_EQ(b->ViewInfo(), nullptr);
    EXPECT_EQ(list->ViewInfo(), nullptr);
}

TEST_F(EqAtomsAtomList, AssignCopiesTheItemsDeeply)
{
    auto source = ListOf({});
    source->SetTransparentSpacing(true);
    source->AddAtom(ListToken("a"));
    source->AddAtom(ListOf({}));
    static_cast<TMathAtomList&>(*source->List()[1]).AddAtom(ListToken("b"));

    TMathAtomList copy;
    copy.AddAtom(ListToken("old"));
    // Assign drops the old "old" item, copies the transparent flag and copies the items deeply.
    // Assigning the list to itself then leaves it unchanged.
    copy.Assign(*source);
    copy.Assign(copy);
    EXPECT_TRUE(copy.TransparentSpacing());
    EXPECT_EQ(DescribeListTree(copy), "[a [b]]");
    EXPECT_NE(copy.List()[0].get(), source->List()[0].get());
    EXPECT_EQ(copy.List()[1]->Owner(), &copy);
    // Each copied item is owned by its new container, even at the nested level.
    EXPECT_EQ(static_cast<TMathAtomList&>(*copy.List()[1]).List()[0]->Owner(), copy.List()[1].get());
}

TEST_F(EqAtomsAtomList, HooksServeTheAtomBase)
{
    const TMathAtomKindHooks& hooks = MathAtomKindHooks();
    TMathAtomPtr list = hooks.CreateAtomList();
    ASSERT_NE(dynamic_cast<TMathAtomList*>(list.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TMathAtomList*>(CreateMathAtomOfKind(makAtomList).get())->GetAtomTag(), "lst");

    hooks.AddListItem(*list, ListToken("a"));
    hooks.AddListItem(*list, ListToken("b"));
    EXPECT_EQ(hooks.ListItemCount(*list), 2);
    const TMathAtom& first = *static_cast<TMathAtomList&>(*list).List()[0];
    EXPECT_TRUE(hooks.ListContains(*list, first));
    // A list does not contain itself.
    EXPECT_FALSE(hooks.ListContains(*list, *list));

    std::vector<TMathAtomPtr> items = hooks.ExtractListItems(*list);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]->Owner(), nullptr);
    EXPECT_EQ(hooks.ListItemCount(*list), 0);
    // Extraction empties the list and leaves the items ownerless, and a token that is not a list
    // reports a count of 0.
    EXPECT_EQ(hooks.ListItemCount(*items[0]), 0);
}

} // namespace
