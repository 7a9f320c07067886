// An optional-atom record from the input, read with the program's atom kinds: loaded,
// copied, visited, normalised, written in every text form, stored again and laid out; a list
// as a document's row, breaking lines, drawn and written as SVG. A reload and a copy must
// store the same bytes.
#include "core/QZComponentStream.h"
#include "core/delphi/Exceptions.h"
#include "core/delphi/MemoryStream.h"
#include "equation/atoms/MathAtomKinds.h"
#include "equation/atoms/MathDocument.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/EquationLayoutInfo.h"
#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/MathAtom.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray StoreRecord(const TMathAtom* AAtom)
{
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    StoreAtom(writer, AAtom);
    return stream.Memory();
}

void LayOutAtom(TMathAtom& AAtom)
{
    static TEquationProperties properties;
    TDrawContext dc;
    dc.PixelsPerInch = 96;
    const TEquationLayoutInfo layout = TEquationLayoutInfo::Create(dc, &properties);
    AAtom.InitViewInfo(layout, TDrawInfoParams());
    AAtom.ViewInfo()->CalcLayout(layout, TWidthLimit());
    QStringList defs;
    AAtom.ViewInfo()->ToSVG(0, 0, layout, defs);
    AAtom.FreeInfos();
}

// The document lays out a copy and bounds its pictures, so an outsized row costs no memory.
void LayOutRow(const TMathAtom& AList)
{
    static TEquationProperties properties;
    TMathDocument document;
    document.List().Assign(AList);
    const TTeXSize maxWidth = TTeXSize::GetSize(300, sdPixel);
    document.AsSVG(false, true, &properties, false, maxWidth, 1.0f, 96, 2);
    document.AsBitmap(&properties, false, maxWidth, 96, 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = (RegisterMathAtomKinds(), true);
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
    if (atom->IsAtomList())
        LayOutRow(*atom);
    else
        LayOutAtom(*atom);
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
