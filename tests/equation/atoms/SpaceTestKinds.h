#pragma once

// Owners for the space and placeholder tests: the real list and matrix kinds are built
// elsewhere, so these stand in for them, created directly.

#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathAtom.h"

#include <vector>

// A row that owns its items and normalises them.
class TSpaceTestListAtom : public TMathAtom
{
public:
    using TMathAtom::TMathAtom;
    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override
    {
        return std::make_unique<TSpaceTestListAtom>(AOwner);
    }
    QString GetAtomTag() const override { return QStringLiteral("lst"); }
    TMathAtomClass GetSideClass(int) const override { return macOrd; }
    bool IsAtomList() const override { return true; }
    void Normalize(bool AFlag) override
    {
        TMathAtom::Normalize(AFlag);
        for (TMathAtomPtr& item : Items)
            item->Normalize(AFlag);
    }
    TMathAtom* Add(TMathAtomPtr AAtom)
    {
        AAtom->SetOwner(this);
        Items.push_back(std::move(AAtom));
        return Items.back().get();
    }

    std::vector<TMathAtomPtr> Items;
};

// A matrix whose cells are its direct children, as the real matrix's are.
class TSpaceTestMatrixAtom : public TSpaceTestListAtom
{
public:
    using TSpaceTestListAtom::TSpaceTestListAtom;
    QString GetAtomTag() const override { return QStringLiteral("mat"); }
    bool IsAtomList() const override { return false; }

    bool ShowPlaceholders = true;
};

// Answers the base's matrix questions for the test matrix while it lives; the hooks as
// they were come back afterwards.
class TSpaceTestMatrixHooks
{
public:
    TSpaceTestMatrixHooks() : FSaved(MathAtomKindHooks())
    {
        TMathAtomKindHooks& hooks = MathAtomKindHooks();
        hooks.IsMatrix = [](const TMathAtom& AAtom) {
            return dynamic_cast<const TSpaceTestMatrixAtom*>(&AAtom) != nullptr;
        };
        hooks.MatrixShowPlaceholders = [](const TMathAtom& AMatrix) {
            return static_cast<const TSpaceTestMatrixAtom&>(AMatrix).ShowPlaceholders;
        };
    }
    ~TSpaceTestMatrixHooks() { MathAtomKindHooks() = FSaved; }
    TSpaceTestMatrixHooks(const TSpaceTestMatrixHooks&) = delete;
    TSpaceTestMatrixHooks& operator=(const TSpaceTestMatrixHooks&) = delete;

private:
    TMathAtomKindHooks FSaved;
};

// The optional-atom record of AAtom, and the atom read back from one.
inline QByteArray SpaceTestRecord(const TMathAtom* AAtom)
{
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    StoreAtom(writer, AAtom);
    return stream.Memory();
}

inline TMathAtomPtr SpaceTestLoad(const QByteArray& ABytes)
{
    delphi::TMemoryStream stream(ABytes);
    TValueReader reader(stream);
    return LoadAtom(reader);
}
