/*
 * Defines small atom kinds and a fixture so the atom base can be tested with leaves, a
 * placeholder, a space and a list. SetUp registers the leaf, placeholder and list kinds and fills
 * the global hooks that the base calls to create, count, search, fill and empty lists. TearDown
 * undoes both, so each test starts with the same global registry. The list stores its count and
 * then one atom record per item, and its SizeOfData adds up the same parts.
 */
#pragma once

// Small atom kinds for the atom base's tests: the real kinds live a layer above.

#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathWriterSizes.h"

#include <gtest/gtest.h>

// A leaf under the tag "ord"; its class is settable so that it can act as an operator.
class TTestLeafAtom : public TMathAtom
{
public:
    using TMathAtom::TMathAtom;
    // When a test points Destroyed at a flag it owns, the flag shows whether the base deleted this
    // atom. The flag must outlive the atom.
    ~TTestLeafAtom() override
    {
        if (Destroyed)
            *Destroyed = true;
    }
    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override { return std::make_unique<TTestLeafAtom>(AOwner); }
    QString GetAtomTag() const override { return QStringLiteral("ord"); }
    // The class is the same on every side. Tests set SideClass to make this leaf act as an
    // operator or any other class.
    TMathAtomClass GetSideClass(int) const override { return SideClass; }

    TMathAtomClass SideClass = macOrd;
    bool* Destroyed = nullptr;
};

class TTestPlaceholderAtom : public TTestLeafAtom
{
public:
    using TTestLeafAtom::TTestLeafAtom;
    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override
    {
        return std::make_unique<TTestPlaceholderAtom>(AOwner);
    }
    QString GetAtomTag() const override { return QStringLiteral("plh"); }
    bool IsPlaceholder() const override { return true; }
};

class TTestSpaceAtom : public TTestLeafAtom
{
public:
    using TTestLeafAtom::TTestLeafAtom;
    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override
    {
        return std::make_unique<TTestSpaceAtom>(AOwner);
    }
    QString GetAtomTag() const override { return QStringLiteral("spc"); }
};

// A row of items under the tag "lst": the count, then one required record per item.
class TTestListAtom : public TMathAtom
{
public:
    using TMathAtom::TMathAtom;
    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override { return std::make_unique<TTestListAtom>(AOwner); }
    QString GetAtomTag() const override { return QStringLiteral("lst"); }
    TMathAtomClass GetSideClass(int) const override { return macOrd; }
    bool IsAtomList() const override { return true; }
    // Copies the base fields, then deep-clones every item, because the items are unique pointers
    // and cannot be shared with the source.
    void Assign(const TMathAtom& ASource) override
    {
        TMathAtom::Assign(ASource);
        Items.clear();
        if (const auto* list = dynamic_cast<const TTestListAtom*>(&ASource)) {
            for (const TMathAtomPtr& item : list->Items)
                Items.push_back(CloneAtom(item.get()));
        }
    }
    quint16 LoadData(TValueReader& AReader) override
    {
        const quint16 version = TMathAtom::LoadData(AReader);
        // The items are read only after the base fields, in the order StoreData writes them, and
        // each one is a required record.
        const int count = ReadAtomCount(AReader, 1);
        for (int i = 0; i < count; ++i)
            AddItem(LoadRequiredAtom(AReader));
        return version;
    }
    void StoreData(TValueWriter& AWriter) const override
    {
        TMathAtom::StoreData(AWriter);
        AWriter.WriteInteger(qint64(Items.size()));
        for (const TMathAtomPtr& item : Items)
            StoreAtom(AWriter, item.get());
    }
    int SizeOfData() const override
    {
        // The count is measured as a 32-bit integer while StoreData writes a 64-bit one. The test
        // for SizeOfData relies on the two measures agreeing.
        int size = TMathAtom::SizeOfData() + SizeOfWriterInteger(qint32(Items.size()));
        for (const TMathAtomPtr& item : Items)
            size += SizeOfAtom(item.get());
        return size;
    }
    // The owner is set before the item joins the list, so every item points back to this list.
    void AddItem(TMathAtomPtr AAtom)
    {
        AAtom->SetOwner(this);
        Items.push_back(std::move(AAtom));
    }

    std::vector<TMathAtomPtr> Items;
};

// Registers the test kinds and the list and placeholder hooks for one test.
class TestAtomKindsFixture : public ::testing::Test
{
protected:
    // Placeholder and figure-space creation go through the hooks as well as the registry. Both
    // must be filled for base operations that make new atoms.
    void SetUp() override
    {
        RegisterMathAtomKind(makOrdinary, [] { return std::make_unique<TTestLeafAtom>(); });
        RegisterMathAtomKind(makPlaceholder, [] { return std::make_unique<TTestPlaceholderAtom>(); });
        RegisterMathAtomKind(makAtomList, [] { return std::make_unique<TTestListAtom>(); });
        TMathAtomKindHooks& hooks = MathAtomKindHooks();
        hooks.CreatePlaceholder = [](TMathAtom* AOwner) {
            return std::make_unique<TTestPlaceholderAtom>(AOwner);
        };
        // The list hooks cast without checking, so the base may call them only with a
        // TTestListAtom.
        hooks.ListItemCount = [](const TMathAtom& AList) {
            return int(static_cast<const TTestListAtom&>(AList).Items.size());
        };
        // Items are matched by address, not by equality, so an equal copy of an item does not
        // count as contained.
        hooks.ListContains = [](const TMathAtom& AList, const TMathAtom& AItem) {
            for (const TMathAtomPtr& item : static_cast<const TTestListAtom&>(AList).Items) {
                if (item.get() == &AItem)
                    return true;
            }
            return false;
        };
        hooks.CreateAtomList = [] {
            return std::make_unique<TTestListAtom>();
        };
        hooks.CreateFigureSpace = [] {
            return std::make_unique<TTestSpaceAtom>();
        };
        hooks.AddListItem = [](TMathAtom& AList, TMathAtomPtr AAtom) {
            static_cast<TTestListAtom&>(AList).AddItem(std::move(AAtom));
        };
        hooks.ExtractListItems = [](TMathAtom& AList) {
            // The vector is cleared after the move because a moved-from vector is valid but its
            // contents are unspecified. The returned items get a null owner, so they no longer
            // refer to the emptied list.
            std::vector<TMathAtomPtr> items = std::move(static_cast<TTestListAtom&>(AList).Items);
            static_cast<TTestListAtom&>(AList).Items.clear();
            for (TMathAtomPtr& item : items)
                item->SetOwner(nullptr);
            return items;
        };
    }
    // Resetting the kinds and hooks keeps registrations from leaking into later tests that share
    // the global state.
    void TearDown() override
    {
        for (const TMathAtomKind kind : {makOrdinary, makPlaceholder, makAtomList})
            UnregisterMathAtomKind(kind);
        MathAtomKindHooks() = TMathAtomKindHooks();
    }

    // Stored writes only the atom's body, while StoredRecord writes a full record through
    // StoreAtom. Loaded reads such a record back through the registered kinds.
    static QByteArray Stored(const TMathAtom& AAtom)
    {
        delphi::TMemoryStream stream;
        TValueWriter writer(stream);
        AAtom.StoreData(writer);
        return stream.Memory();
    }
    static QByteArray StoredRecord(const TMathAtom* AAtom)
    {
        delphi::TMemoryStream stream;
        TValueWriter writer(stream);
        StoreAtom(writer, AAtom);
        return stream.Memory();
    }
    static TMathAtomPtr Loaded(const QByteArray& ABytes)
    {
        delphi::TMemoryStream stream(ABytes);
        TValueReader reader(stream);
        return LoadAtom(reader);
    }
};
