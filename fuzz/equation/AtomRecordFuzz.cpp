// An optional-atom record from the input: loaded, copied, visited, normalised, written in
// every text form and stored again; a reload and a copy must store the same bytes as the first store. The kinds here
// carry only the common data and, for "lst", a count and items, as the real list does.
#include "core/QZComponentStream.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathAtom.h"
#include "equation/foundations/MathWriterSizes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class TFuzzLeafAtom : public TMathAtom
{
public:
    using TMathAtom::TMathAtom;
    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override { return std::make_unique<TFuzzLeafAtom>(AOwner); }
    QString GetAtomTag() const override { return QStringLiteral("ord"); }
    TMathAtomClass GetSideClass(int) const override { return macOrd; }
};

class TFuzzListAtom : public TMathAtom
{
public:
    using TMathAtom::TMathAtom;
    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override { return std::make_unique<TFuzzListAtom>(AOwner); }
    QString GetAtomTag() const override { return QStringLiteral("lst"); }
    TMathAtomClass GetSideClass(int) const override { return macOrd; }
    bool IsAtomList() const override { return true; }
    void Assign(const TMathAtom& ASource) override
    {
        TMathAtom::Assign(ASource);
        Items.clear();
        for (const TMathAtomPtr& item : static_cast<const TFuzzListAtom&>(ASource).Items)
            Items.push_back(CloneAtom(item.get()));
    }
    quint16 LoadData(TValueReader& AReader) override
    {
        const quint16 version = TMathAtom::LoadData(AReader);
        const int count = ReadAtomCount(AReader, 1);
        for (int i = 0; i < count; ++i) {
            Items.push_back(LoadRequiredAtom(AReader));
            Items.back()->SetOwner(this);
        }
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
        int size = TMathAtom::SizeOfData() + SizeOfWriterInteger(qint32(Items.size()));
        for (const TMathAtomPtr& item : Items)
            size += SizeOfAtom(item.get());
        return size;
    }
    std::vector<TMathAtomPtr> Items;
};

void RegisterFuzzAtomKinds()
{
    RegisterMathAtomKind(makOrdinary, [] { return std::make_unique<TFuzzLeafAtom>(); });
    RegisterMathAtomKind(makAtomList, [] { return std::make_unique<TFuzzListAtom>(); });
}

QByteArray StoreRecord(const TMathAtom* AAtom)
{
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    StoreAtom(writer, AAtom);
    return stream.Memory();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = (RegisterFuzzAtomKinds(), true);
    (void)registered;
    delphi::TMemoryStream input(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TValueReader reader(input);
    TMathAtomPtr atom;
    try {
        atom = LoadAtom(reader);
    } catch (const EQZException&) {
        return 0;
    }
    if (!atom)
        return 0;
    const QByteArray first = StoreRecord(atom.get());
    if (first.size() != SizeOfAtom(atom.get()))
        std::abort();
    delphi::TMemoryStream again(first);
    TValueReader againReader(again);
    const TMathAtomPtr copy = LoadAtom(againReader);
    if (StoreRecord(copy.get()) != first)
        std::abort();
    const TMathAtomPtr clone = atom->NewAtom(nullptr);
    clone->Assign(*atom);
    if (StoreRecord(clone.get()) != first)
        std::abort();
    atom->ForEachAtom([](TMathAtom& AAtom) {
        AAtom.GetActualStyle();
        AAtom.GetActualColor();
        AAtom.GetActualLimits();
        bool flag = false;
        AAtom.GetActualBackground(flag);
        for (int index = 0; index < 10; ++index)
            AAtom.GetCommonProperty(index, flag);
        return false;
    });
    atom->Normalize(false);
    QStringList defines;
    QStringList packages;
    for (const TLatexCompartibleMode mode : {lcmNative, lcmClassic, lcmMathJax})
        atom->ToLatex(true, mode, defines, packages);
    atom->ToMathML(true, false);
    atom->ToMathML(false, true);
    atom->ToOMML(nullptr, false, true, QStringLiteral("Latin Modern Math"), 24);
    atom->ToText();
    return 0;
}
