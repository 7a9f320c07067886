/*
 * Checks that changing the variant, size or line colour of a compound atom reaches its superscript
 * first and then each of its children in an order fixed for that kind. Every child is a
 * TRecordingLeaf that appends its name to the fixture's Log when one of those setters reaches it.
 * Joining the log therefore gives the visiting order, such as "s n d" for a fraction. The
 * fixture's Leaf helper also keeps a raw pointer to each leaf so the final values can be checked
 * after all five changes, while ownership passes into the atom under test.
 */
#include "equation/atoms/BaseAtom.h"
#include "equation/atoms/FencedAtom.h"
#include "equation/atoms/FractionAtom.h"
#include "equation/atoms/SetAtom.h"
#include "equation/atoms/SqrtAtom.h"
#include "equation/atoms/StretchStackAtom.h"
#include "equation/atoms/StyleChoiceAtom.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A leaf that writes its name to a shared log whenever a variant, size or line colour reaches it.
class TRecordingLeaf : public TMathAtom
{
public:
    // The log is held by reference, so it must outlive the leaf and every copy of it.
    TRecordingLeaf(QString AName, QStringList& ALog, TMathAtom* AOwner = nullptr)
        : TMathAtom(AOwner), FName(std::move(AName)), FLog(ALog)
    {}
    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override
    {
        // A copy gets the same name and the same log, so a cloned leaf records into the same list.
        return std::make_unique<TRecordingLeaf>(FName, FLog, AOwner);
    }
    QString GetAtomTag() const override { return QStringLiteral("ord"); }
    TMathAtomClass GetSideClass(int) const override { return macOrd; }

    void SetVariant(TMathVariant AVariant) override
    {
        FLog << FName;
        Variant = AVariant;
    }
    void TrySetVariant(TMathVariant AVariant, bool) override
    {
        FLog << FName;
        Variant = AVariant;
    }
    // Each override logs first. The size overrides then call TMathAtom, so GetAtomSize reflects
    // what the base accepted.
    void SetAtomSize(TMathSize ASize, const TMathSizeEx& ASizeEx) override
    {
        FLog << FName;
        TMathAtom::SetAtomSize(ASize, ASizeEx);
    }
    void TrySetAtomSize(TMathSize ASize, const TMathSizeEx& ASizeEx) override
    {
        FLog << FName;
        TMathAtom::TrySetAtomSize(ASize, ASizeEx);
    }
    void SetLineColor(TMathColor AColor) override
    {
        FLog << FName;
        LineColor = AColor;
    }

    // Public so the test can read what the last variant and colour changes stored.
    TMathVariant Variant = mvDefault;
    TMathColor LineColor = 0;

private:
    QString FName;
    QStringList& FLog;
};

class EqAtomsPropertyPassing : public testing::Test
{
public:
    // Hands ownership to the caller while Leaves keeps a non-owning pointer, valid only while the
    // atom holding the leaf lives.
    TMathAtomPtr Leaf(const char* AName)
    {
        auto leaf = std::make_unique<TRecordingLeaf>(QString::fromLatin1(AName), Log);
        Leaves.push_back(leaf.get());
        return leaf;
    }

    QStringList Log;
    std::vector<TRecordingLeaf*> Leaves;
};

struct TKindCase
{
    const char* Kind;
    std::function<TMathAtomPtr(EqAtomsPropertyPassing&)> Make;
    // The children in the order a change reaches them, after the superscript "s". The children
    // are added out of that order where the kind allows it.
    const char* Order;
};

// Kinds that pass changes to children of their own; the atom list has its own test.
const TKindCase KindCases[] = {
    {"fraction",
     [](EqAtomsPropertyPassing& F) -> TMathAtomPtr {
         auto atom = std::make_unique<TMathFracAtom>();
         // The denominator is added before the nominator, yet the expected order is n then d.
         atom->AddDenominator(F.Leaf("d"));
         atom->AddNominator(F.Leaf("n"));
         return atom;
     },
     "n d"},
    {"square root",
     [](EqAtomsPropertyPassing& F) -> TMathAtomPtr {
         auto atom = std::make_unique<TMathSqrtAtom>();
         atom->AddValue(F.Leaf("v"));
         atom->AddDegree(F.Leaf("g"));
         return atom;
     },
     "g v"},
    {"stretch stack",
     [](EqAtomsPropertyPassing& F) -> TMathAtomPtr {
         auto atom = std::make_unique<TMathStretchStackAtom>();
         atom->AddUnder(F.Leaf("u"));
         atom->AddOver(F.Leaf("o"));
         return atom;
     },
     "o u"},
    {"base",
     [](EqAtomsPropertyPassing& F) -> TMathAtomPtr {
         auto atom = std::make_unique<TMathBaseAtom>();
         atom->AddBase(F.Leaf("b"));
         return atom;
     },
     "b"},
    {"set",
     [](EqAtomsPropertyPassing& F) -> TMathAtomPtr {
         auto atom = std::make_unique<TMathSetAtom>();
         atom->AddUnder(F.Leaf("u"));
         atom->AddOver(F.Leaf("o"));
         atom->AddBase(F.Leaf("b"));
         return atom;
     },
     "b o u"},
    {"style choice",
     [](EqAtomsPropertyPassing& F) -> TMathAtomPtr {
         auto atom = std::make_unique<TMathChoiceAtom>();
         // Children are added from script-script up to display, but the change is expected to
         // reach them display first.
         atom->AddScriptScript(F.Leaf("4"));
         atom->AddScript(F.Leaf("3"));
         atom->AddText(F.Leaf("2"));
         atom->AddDisplay(F.Leaf("1"));
         return atom;
     },
     "1 2 3 4"},
    {"fenced items",
     [](EqAtomsPropertyPassing& F) -> TMathAtomPtr {
         auto atom = std::make_unique<TMathFencedAtom>();
         atom->AddAtom(F.Leaf("a"));
         atom->AddAtom(F.Leaf("b"));
         return atom;
     },
     "a b"},
};

TEST_F(EqAtomsPropertyPassing, EveryChangeReachesTheScriptsThenEachChildInTheKindsOrder)
{
    const struct
    {
        const char* Name;
        std::function<void(TMathAtom&)> Apply;
    } changes[] = {
        {"SetVariant",
         [](TMathAtom& A) {
             A.SetVariant(mvBold);
         }},
        {"TrySetVariant",
         [](TMathAtom& A) {
             A.TrySetVariant(mvBold, false);
         }},
        {"SetAtomSize",
         [](TMathAtom& A) {
             A.SetAtomSize(msLarge1, {});
         }},
        {"TrySetAtomSize",
         [](TMathAtom& A) {
             A.TrySetAtomSize(msSmall, {});
         }},
        {"SetLineColor",
         [](TMathAtom& A) {
             A.SetLineColor(0x00FF00);
         }},
    };
    for (const TKindCase& kind : KindCases) {
        // Leaves is cleared before each kind is built, so the final checks see only this kind's
        // leaves, including the superscript "s" added next.
        Leaves.clear();
        TMathAtomPtr atom = kind.Make(*this);
        atom->AddSuperscript(Leaf("s"));
        for (const auto& change : changes) {
            SCOPED_TRACE(std::string(kind.Kind) + " " + change.Name);
            // The log is cleared for each change so every expectation covers a single change.
            Log.clear();
            change.Apply(*atom);
            EXPECT_EQ(Log.join(QLatin1Char(' ')), QStringLiteral("s ") + QLatin1String(kind.Order));
        }
        // The trace inside the change loop has already ended, so this one labels the per-leaf
        // checks with the kind.
        SCOPED_TRACE(kind.Kind);
        for (const TRecordingLeaf* leaf : Leaves) {
            // Each leaf ends bold and green because no later change in the table touches the
            // variant or the colour again.
            EXPECT_EQ(leaf->Variant, mvBold);
            EXPECT_EQ(leaf->LineColor, 0x00FF00);
            // The later TrySetAtomSize leaves the size that was set.
            EXPECT_EQ(leaf->GetAtomSize(), msLarge1);
        }
    }
}

} // namespace
