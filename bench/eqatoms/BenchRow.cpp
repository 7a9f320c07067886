/*
 * Builds the benchmark row twice from one recipe: BenchRowTex writes it as TeX and BuildBenchRow
 * as an atom list. Each calls BenchRowRecipe afresh, so the two outputs match item for item. The
 * recipe repeats a letter with scripts, a number and a thin space.
 */
#include "bench/eqatoms/BenchRow.h"

#include "equation/atoms/AtomList.h"
#include "equation/atoms/CharacterAtoms.h"
#include "equation/atoms/SpaceAtoms.h"

namespace {

TMathAtomPtr BenchLetter(const QString& ALetter)
{
    // Only the first code point of the text becomes the atom's character.
    return std::make_unique<TMathAlphaAtom>(nullptr, ALetter.toUcs4().value(0));
}

TMathAtomPtr BenchItem(const TBenchRowItem& AItem)
{
    // Only ThinSpace breaks out of the switch, so the space atom after it is that case's result.
    switch (AItem.Kind) {
    case TBenchRowItem::Letter: {
        TMathAtomPtr letter = BenchLetter(AItem.Text);
        // The subscript is a number atom of the digits; the superscript is a one-letter atom.
        letter->AddSubscript(std::make_unique<TMathNumberAtom>(nullptr, AItem.Subscript));
        letter->AddSuperscript(BenchLetter(AItem.Superscript));
        return letter;
    }
    case TBenchRowItem::Number:
        return std::make_unique<TMathNumberAtom>(nullptr, AItem.Text);
    case TBenchRowItem::ThinSpace:
        break;
    }
    // \, : a command space of 3 mu.
    return std::make_unique<TMathSpaceAtom>(nullptr, mstCustom, 3, true);
}

} // namespace

std::vector<TBenchRowItem> BenchRowRecipe()
{
    std::vector<TBenchRowItem> items;
    items.reserve(BenchRowItemCount);
    for (int index = 0; index < BenchRowItemCount; ++index) {
        // Each run of three consecutive items shares a group. Index 3 is the letter b with
        // subscript 1 and superscript j, and index 4 is the number 10 + 37 = 47.
        const int group = index / 3;
        switch (index % 3) {
        case 0:
            items.push_back({TBenchRowItem::Letter, QChar(u'a' + group % 26), QString::number(group % 10),
                             QChar(u'i' + group % 5)});
            break;
        case 1:
            // group * 37 % 9990 lies in 0 to 9989, so the numbers run from 10 to 9999.
            items.push_back({TBenchRowItem::Number, QString::number(10 + group * 37 % 9990), {}, {}});
            break;
        default:
            items.push_back({TBenchRowItem::ThinSpace, {}, {}, {}});
            break;
        }
    }
    return items;
}

QString BenchRowTex()
{
    QString tex;
    for (const TBenchRowItem& item : BenchRowRecipe()) {
        switch (item.Kind) {
        case TBenchRowItem::Letter:
            tex += item.Text + QStringLiteral("_{") + item.Subscript + QStringLiteral("}^{") +
                   item.Superscript + u'}';
            break;
        case TBenchRowItem::Number:
            tex += item.Text;
            break;
        case TBenchRowItem::ThinSpace:
            tex += QStringLiteral("\\,");
            break;
        }
    }
    return tex;
}

TMathAtomPtr BuildBenchRow()
{
    auto row = std::make_unique<TMathAtomList>();
    for (const TBenchRowItem& item : BenchRowRecipe())
        row->AddAtom(BenchItem(item));
    return row;
}
