/*
 * Writes an atom list as an OMML row. BodyToOMML passes the list's items as raw pointers to
 * WriteListOmmlRow; the list keeps ownership. WriteListOmmlRow may fold delimiter pairs with
 * FoldOMMLFences, and then walks the items in order. Neighbouring plain run items with equal run
 * properties build up one TListPendingRun through AddToListRun. Any other item first flushes the
 * pending run, so the output keeps the items' order. A function atom takes the item after it as
 * its argument, so that item is not written again.
 */
#include "equation/atoms/AtomList.h"

#include "equation/atoms/AtomListDelimiters.h"
#include "equation/atoms/FunctionAtoms.h"
#include "equation/foundations/AtomOmmlWriter.h"
#include "equation/foundations/MathTextEscaping.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The run being collected: its opening, its properties and the text that joins it. A run
// without text is never written.
struct TListPendingRun
{
    QString Opening;
    TOMMLRunProperties Props;
    QString Text;
};

// Returns true when any character counts as a space for QChar::isSpace; an empty string gives
// false.
bool ListRunHoldsWhiteSpace(const QString& AText)
{
    return std::any_of(AText.begin(), AText.end(), [](QChar AChar) { return AChar.isSpace(); });
}

QString FlushListRun(TListPendingRun& ARun)
{
    // std::exchange empties the caller's run before anything is written, so the run is always
    // reset afterwards, even when it had no text.
    const TListPendingRun run = std::exchange(ARun, TListPendingRun());
    if (run.Text.isEmpty())
        return {};
    // The preserve attribute is added only when the text has whitespace: "a b" gets it, "ab" gets
    // a plain <m:t>.
    const QString tag = ListRunHoldsWhiteSpace(run.Text) ? QStringLiteral("<m:t xml:space=\"preserve\">")
                                                         : QStringLiteral("<m:t>");
    // Opening already holds "<m:r>" and the run properties, so only the escaped text element and
    // the run's closing tag are added here.
    return run.Opening + tag + EscapeXmlText(run.Text) + QStringLiteral("</m:t></m:r>");
}

// Starts a run with the item's properties, or continues the pending one; returns what the
// pending run wrote when it had to close.
QString AddToListRun(TListPendingRun& ARun, TMathAtom& AAtom, bool ATopAtom, const QString& ADefaultFontname,
                     int AFontsizeDouble)
{
    TOMMLRunProperties props;
    AAtom.GetOMMLRunProperties(props);
    int alignAt = 0;
    const bool lineBreak = AAtom.IsForcedLineBreak(alignAt);
    const bool align = AAtom.IsAlignmentPoint();
    // A forced line break or an alignment point is written into the run's own properties, so such
    // an item must start a new run even when its properties match the pending one.
    if (!ARun.Text.isEmpty() && !lineBreak && !align && SameOMMLRunProperties(ARun.Props, props)) {
        ARun.Text += AAtom.GetTokenText();
        return {};
    }
    // The old run is written before its fields are overwritten; its output is returned so the
    // caller can add it ahead of the new run's text.
    const QString written = FlushListRun(ARun);
    ARun.Props = props;
    ARun.Opening = QStringLiteral("<m:r>") + OMMLMathRunPr(props, lineBreak, alignAt, align) +
                   OMMLWordRunPr(props, ATopAtom, AAtom.GetFontname(ADefaultFontname), AFontsizeDouble);
    ARun.Text = AAtom.GetTokenText();
    return written;
}

// AInsideOMathArg: the row is the content of an OMML argument.
QString WriteListOmmlRow(std::vector<TMathAtom*> AAtoms, TOMMLDocumentWriterHelper* AHelper,
                         bool AFoldDelimiters, bool AInsideOMathArg, bool ATopAtom,
                         const QString& ADefaultFontname, int AFontsizeDouble)
{
    // A single item that is not plain run text writes itself and receives the caller's
    // AInsideOMathArg; items written in the loop below always receive false.
    if (AAtoms.size() == 1 && !AAtoms.front()->IsPlainRunItem())
        return AAtoms.front()->ToOMML(AHelper, AInsideOMathArg, ATopAtom, ADefaultFontname, AFontsizeDouble);
    std::vector<TMathAtomPtr> folded;
    if (AFoldDelimiters && AAtoms.size() >= 2)
        FoldOMMLFences(
            AAtoms, folded,
            [&](std::vector<TMathAtom*> AArgument) {
                // A fenced argument is written as a row inside an OMML argument, without folding
                // again.
                return WriteListOmmlRow(std::move(AArgument), AHelper, false, true, ATopAtom,
                                        ADefaultFontname, AFontsizeDouble);
            },
            ATopAtom, ADefaultFontname, AFontsizeDouble);
    TListPendingRun run;
    QString text;
    for (auto it = AAtoms.begin(); it != AAtoms.end(); ++it) {
        TMathAtom& atom = **it;
        if (atom.IsPlainRunItem()) {
            text += AddToListRun(run, atom, ATopAtom, ADefaultFontname, AFontsizeDouble);
            continue;
        }
        text += FlushListRun(run);
        // A function takes the next item as its argument.
        if (auto* function = dynamic_cast<TMathFunctionAtom*>(&atom)) {
            // When the function is the last item, the argument is null. Otherwise the iterator
            // moves forward, so the argument is not written a second time: for [sin, x, y], sin
            // takes x and y is written alone.
            TMathAtom* argument = std::next(it) != AAtoms.end() ? *++it : nullptr;
            text += function->FunctionToOMML(AHelper, false, argument, AFontsizeDouble, ADefaultFontname,
                                             ATopAtom);
            continue;
        }
        text += atom.ToOMML(AHelper, false, ATopAtom, ADefaultFontname, AFontsizeDouble);
    }
    // A run still pending after the last item is written here.
    return text + FlushListRun(run);
}

} // namespace

QString TMathAtomList::BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& /*ARun*/,
                                  int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                                  bool /*AInScript*/)
{
    // ARun and AInScript are not used; only raw pointers are gathered, and FList keeps ownership
    // of the items.
    std::vector<TMathAtom*> atoms;
    for (const TMathAtomPtr& atom : FList)
        atoms.push_back(atom.get());
    return WriteListOmmlRow(std::move(atoms), AHelper, true, false, ATopAtom, ADefaultFontname,
                            AFontsizeDouble);
}
