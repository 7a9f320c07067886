/*
 * Provides leaf atom kinds and helpers from which the atom-list tests build trees. TListTestToken
 * answers the list's queries and writers from public fields a test sets, and TListTestPlaceholder
 * is a token that reports itself as a placeholder. ListToken and ListOf build tokens and
 * owner-less lists, and DescribeListTree turns a finished tree into one comparable string.
 * ListTestKindsFixture routes empty slots to TListTestPlaceholder during each test, restores the
 * hook afterwards, and can store an atom to bytes.
 */
#pragma once

// Small leaf kinds for the atom list's tests. They are made directly and never registered,
// so they do not clash with the real kinds the suite registers.

#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"
#include "equation/atoms/AtomList.h"
#include "equation/foundations/AtomKindRegistry.h"

#include <gtest/gtest.h>

#include <optional>

// A token whose body is its text in every form; what a test needs of it is settable.
class TListTestToken : public TMathAtom
{
public:
    explicit TListTestToken(const QString& AText = {}, TMathAtom* AOwner = nullptr)
        : TMathAtom(AOwner), Text(AText)
    {}
    // When a test points Destroyed at a flag, the destructor sets it, so the test can see that a
    // list freed this token.
    ~TListTestToken() override
    {
        if (Destroyed)
            *Destroyed = true;
    }
    // A copy keeps Text and SideClass only; LeftClass, RightClass, Splits, PlainRun, LineBreak,
    // Variant, LineColor and Destroyed take their defaults again.
    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override
    {
        auto atom = std::make_unique<TListTestToken>(Text, AOwner);
        atom->SideClass = SideClass;
        return atom;
    }
    QString GetAtomTag() const override { return QStringLiteral("ord"); }
    // Side 1 reads LeftClass and side 2 reads RightClass, each falling back to SideClass when
    // unset; any other side is SideClass. For example, SideClass macOrd with RightClass macRel
    // gives macOrd on side 1 and macRel on side 2.
    TMathAtomClass GetSideClass(int ASide) const override
    {
        return ASide == 1   ? LeftClass.value_or(SideClass)
               : ASide == 2 ? RightClass.value_or(SideClass)
                            : SideClass;
    }
    bool IsOperator() const override { return SideClass == macOp; }
    // Only a token with Splits set and at least two characters asks to be split; "ab" then gives
    // the tokens "a" and "b".
    bool NeedsSplit() const override { return Splits && Text.size() > 1; }
    std::vector<TMathAtomPtr> SplitToAtoms() const override
    {
        // Each character becomes a new token with default fields and no owner, and scripts are not
        // carried over.
        std::vector<TMathAtomPtr> parts;
        for (const QChar c : Text)
            parts.push_back(std::make_unique<TListTestToken>(QString(c)));
        return parts;
    }
    // Unlike SplitToAtoms, the list form also takes copies of this token's superscript and
    // subscript, made through the new list's CloneAtom.
    TMathAtomPtr SplitToList(TMathAtom* AOwner) const override
    {
        auto list = std::make_unique<TMathAtomList>(AOwner);
        list->AddAtoms(SplitToAtoms());
        list->AddSuperscript(list->CloneAtom(Superscript()));
        list->AddSubscript(list->CloneAtom(Subscript()));
        return list;
    }
    void SetVariant(TMathVariant AVariant) override
    {
        // The base records the variant first; the field lets a test see what a list passed down.
        // SetLineColor below works the same way.
        TMathAtom::SetVariant(AVariant);
        Variant = AVariant;
    }
    void SetLineColor(TMathColor AColor) override
    {
        TMathAtom::SetLineColor(AColor);
        LineColor = AColor;
    }
    QString BodyToLatex(bool, TLatexCompartibleMode, QStringList&, QStringList&) override { return Text; }
    QString BodyToMathML(bool, bool, bool AHref) override
    {
        // The href part is added only when AHref is set; the body is Text inside an mi element.
        return QStringLiteral("<mi") + (AHref ? GetMathMLHref() : QString()) + QLatin1Char('>') + Text +
               QStringLiteral("</mi>");
    }
    QString BodyToText() override { return Text; }
    bool IsPlainRunItem() const override { return PlainRun; }
    bool IsForcedLineBreak(int& AAlignAt) const override
    {
        // AAlignAt is reset to 0 on every call, and LineBreak alone decides whether a break is
        // forced.
        AAlignAt = 0;
        return LineBreak;
    }
    QString GetTokenText() const override { return Text; }

    QString Text;
    TMathAtomClass SideClass = macOrd;
    std::optional<TMathAtomClass> LeftClass;
    std::optional<TMathAtomClass> RightClass;
    bool Splits = false;
    // Tokens count as plain run items unless a test clears this.
    bool PlainRun = true;
    bool LineBreak = false;
    TMathVariant Variant = mvDefault;
    TMathColor LineColor = 0;
    // Not owned; when set, the flag must outlive the token because the destructor writes through
    // it.
    bool* Destroyed = nullptr;
};

class TListTestPlaceholder : public TListTestToken
{
public:
    // The text is always "?", and copies made by NewAtom are placeholders again with default
    // fields.
    explicit TListTestPlaceholder(TMathAtom* AOwner = nullptr) : TListTestToken(QStringLiteral("?"), AOwner)
    {}
    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override
    {
        return std::make_unique<TListTestPlaceholder>(AOwner);
    }
    QString GetAtomTag() const override { return QStringLiteral("plh"); }
    bool IsPlaceholder() const override { return true; }
};

inline std::unique_ptr<TListTestToken> ListToken(const QString& AText)
{
    return std::make_unique<TListTestToken>(AText);
}

inline std::unique_ptr<TMathAtomList> ListOf(std::vector<TMathAtomPtr> AAtoms)
{
    auto list = std::make_unique<TMathAtomList>();
    list->AddAtoms(std::move(AAtoms));
    return list;
}

// The tree as text: a list in brackets, a placeholder as "?", scripts as ^(...) and _(...).
inline QString DescribeListTree(const TMathAtom& AAtom)
{
    QString text;
    // Lists recurse into their items, a token prints its Text, and any other kind prints nothing
    // before its scripts.
    if (const auto* list = dynamic_cast<const TMathAtomList*>(&AAtom)) {
        QStringList items;
        for (const TMathAtomPtr& item : list->List())
            items << DescribeListTree(*item);
        text = QLatin1Char('[') + items.join(QLatin1Char(' ')) + QLatin1Char(']');
    } else if (const auto* token = dynamic_cast<const TListTestToken*>(&AAtom)) {
        text = token->Text;
    }
    // The subscript is written before the superscript, so a list of a and b with superscript c
    // prints "[a b]^(c)".
    if (AAtom.Subscript())
        text += QStringLiteral("_(") + DescribeListTree(*AAtom.Subscript()) + QLatin1Char(')');
    if (AAtom.Superscript())
        text += QStringLiteral("^(") + DescribeListTree(*AAtom.Superscript()) + QLatin1Char(')');
    return text;
}

// Empty slots are the test placeholder while a test runs; the hook is given back after.
class ListTestKindsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The saved hook is restored in TearDown, so later tests get the real placeholder kind
        // again.
        FSavedCreatePlaceholder = MathAtomKindHooks().CreatePlaceholder;
        MathAtomKindHooks().CreatePlaceholder = [](TMathAtom* AOwner) {
            return std::make_unique<TListTestPlaceholder>(AOwner);
        };
    }
    void TearDown() override { MathAtomKindHooks().CreatePlaceholder = FSavedCreatePlaceholder; }

    // Serialises one atom through StoreData into a memory stream and returns the bytes, for
    // comparing stored forms.
    static QByteArray StoredListData(const TMathAtom& AAtom)
    {
        delphi::TMemoryStream stream;
        TValueWriter writer(stream);
        AAtom.StoreData(writer);
        return stream.Memory();
    }

private:
    std::function<TMathAtomPtr(TMathAtom*)> FSavedCreatePlaceholder;
};
