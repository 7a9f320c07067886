/*
 * Turns the delimiter items of an atom row into grouped structures in two ways.
 * ConvertDelimitersToFenced rewrites the list itself, taking the last opening item and the first
 * closing item after it on each pass, so inner pairs become fenced atoms before the outer pair
 * that then contains them. FoldMathMLFences and FoldOMMLFences instead work on a copy of raw
 * pointers while writing. FoldListFences finds the same innermost pair with FindListFence, asks a
 * text callback for the element's markup, and swaps the pair for a carrying atom that AFolded
 * keeps alive. The writers' run callbacks recurse into the row writer, so each run is written in
 * the same format as the row.
 */
#include "equation/atoms/AtomListDelimiters.h"

#include "equation/atoms/AtomList.h"
#include "equation/atoms/FencedAtom.h"
#include "equation/atoms/OperatorAtom.h"
#include "equation/atoms/PlaceholderAtom.h"
#include "equation/atoms/SpaceAtoms.h"
#include "equation/foundations/AtomOmmlWriter.h"
#include "equation/foundations/MathTextEscaping.h"

#include <algorithm>
#include <utility>

namespace {

// The innermost pair of a row: its delimiters, the common separator and the content split
// into runs.
struct TListFence
{
    // The opening item, which is set whenever FindListFence returns true.
    TMathAtom* Open = nullptr;
    // Null when the row ends before any closing item; the written end value is then empty.
    TMathAtom* Close = nullptr;
    // Set only when every separator inside the pair has the same code point as the first one.
    // Otherwise it stays null and the content stays one run.
    TMathAtom* Separator = nullptr;
    // The content split at the common separator. A separator right after the opening gives an
    // empty first run, but a trailing empty run is dropped, and empty content gives no runs at
    // all: for ( a , ) the runs are just [a].
    std::vector<std::vector<TMathAtom*>> Runs;
};

using TListFenceText = std::function<QString(const TListFence& AFence)>;

bool IsListSeparator(const TMathAtom* AAtom)
{
    return AAtom->GetOwnDelimiterClass() == odSeparator;
}

// The last opening item and the first closing one after it; AEnd is one past the pair.
bool FindListFence(const std::vector<TMathAtom*>& AAtoms, std::size_t& AOpen, std::size_t& AEnd,
                   TListFence& AFence)
{
    // Searching from the back finds the last opening item. Its content can hold no further opening
    // item, so it is the innermost pair.
    const auto open = std::find_if(AAtoms.rbegin(), AAtoms.rend(), [](const TMathAtom* AAtom) {
        return AAtom->GetOwnDelimiterClass() == odOpen;
    });
    if (open == AAtoms.rend())
        return false;
    // Converts the reverse iterator to a forward index: with six items and the opener at
    // rbegin()+4, rend()-open is 2 and AOpen is 1.
    AOpen = std::size_t(AAtoms.rend() - open) - 1;
    const auto contentBegin = AAtoms.begin() + std::ptrdiff_t(AOpen) + 1;
    const auto close = std::find_if(contentBegin, AAtoms.end(), [](const TMathAtom* AAtom) {
        return AAtom->GetOwnDelimiterClass() == odClose;
    });
    // For [x, (, a, ",", b, )] the close is at 5 and AEnd is 6. With no close, AEnd is the row's
    // size, so the pair runs to the end of the row.
    AEnd = std::size_t(close - AAtoms.begin()) + (close == AAtoms.end() ? 0 : 1);

    AFence = TListFence();
    AFence.Open = AAtoms[AOpen];
    AFence.Close = close == AAtoms.end() ? nullptr : *close;
    const auto separator = std::find_if(contentBegin, close, IsListSeparator);
    // A pair with mixed separators, such as a comma and a semicolon, gets no separator at all, and
    // its separators stay inside the single run as ordinary items.
    const bool common =
        separator != close && std::all_of(contentBegin, close, [&](const TMathAtom* AAtom) {
            return !IsListSeparator(AAtom) || AAtom->GetCodePoint() == (*separator)->GetCodePoint();
        });
    if (common)
        AFence.Separator = *separator;
    std::vector<TMathAtom*> run;
    for (auto item = contentBegin; item != close; ++item) {
        if (common && IsListSeparator(*item))
            AFence.Runs.push_back(std::exchange(run, {}));
        else
            run.push_back(*item);
    }
    if (!run.empty())
        AFence.Runs.push_back(std::move(run));
    return true;
}

void FoldListFences(std::vector<TMathAtom*>& AAtoms, std::vector<TMathAtomPtr>& AFolded,
                    const TListFenceText& AFenceText)
{
    std::size_t open = 0;
    std::size_t end = 0;
    TListFence fence;
    // Each pass reads the text of the innermost remaining pair before swapping it out. A carrying
    // atom made by an earlier pass is therefore written as part of an outer pair's run.
    while (FindListFence(AAtoms, open, end, fence)) {
        auto folded = std::make_unique<TMathOOMLDelimitersAtom>(nullptr, AFenceText(fence));
        // The carrying atom takes the opener's slot, and the rest of the pair up to AEnd leaves
        // the copy. AFolded keeps the atom alive because AAtoms holds only raw pointers.
        AAtoms[open] = folded.get();
        AAtoms.erase(AAtoms.begin() + std::ptrdiff_t(open) + 1, AAtoms.begin() + std::ptrdiff_t(end));
        AFolded.push_back(std::move(folded));
    }
}

QString FenceTokenText(const TMathAtom* AAtom)
{
    // A missing close or separator writes an empty value.
    return AAtom ? EscapeXmlText(AAtom->GetTokenText()) : QString();
}

TDelimiterSizeType FenceSizeType(const TMathAtom* AAtom)
{
    const auto* op = dynamic_cast<const TMathOperatorAtom*>(AAtom);
    // Items that are not operators count as normal size, so their OMML element neither grows nor
    // matches.
    return op ? op->DelimiterSize() : dstNormal;
}

QString OmmlFenceValue(const char* ATag, const QString& AValue)
{
    // For example, begChr with ( gives <m:begChr m:val="("/>, with the value already escaped by
    // the caller.
    return QStringLiteral("<m:") + QLatin1String(ATag) + QStringLiteral(" m:val=\"") + AValue +
           QStringLiteral("\"/>");
}

// A space atom stands for "no delimiter".
char32_t FencedDelimiterChar(const TMathAtom& AAtom)
{
    // Zero is the fenced atom's value for an absent delimiter; the same value is set when there is
    // no closing item.
    return dynamic_cast<const TMathSpaceAtom*>(&AAtom) ? 0 : AAtom.GetCodePoint();
}

void TakeFencedSizes(TMathFencedAtom& AFenced, const TMathOperatorAtom& AOperator)
{
    AFenced.SetDelimiterSize(AOperator.DelimiterSize());
    AFenced.SetCustomSize(AOperator.CustomSize());
    AFenced.SetCustomSizeEx(AOperator.CustomSizeEx());
}

// One run between separators as one item of the group.
TMathAtomPtr FencedRunItem(std::vector<TMathAtomPtr> ARun, TMathAtom* AOwner)
{
    // An empty run, such as one between two adjacent separators, still takes a slot as a
    // placeholder, so the group keeps one item per run.
    if (ARun.empty())
        return std::make_unique<TMathPlaceholderAtom>(AOwner);
    // A single item goes into the group as it is, with no list around it.
    if (ARun.size() == 1)
        return std::move(ARun.front());
    auto list = std::make_unique<TMathAtomList>();
    list->AddAtoms(std::move(ARun));
    return list;
}

} // namespace

void TMathAtomList::ConvertDelimitersToFenced()
{
    // A row of fewer than two items is left as it is, even when its one item is an opening
    // delimiter.
    if (FList.size() < 2)
        return;
    // Each pass folds the last opening item and the first closing item after it. Inner pairs
    // therefore become fenced atoms first and then sit as plain items inside the outer pair's
    // content.
    for (;;) {
        const auto open = std::find_if(FList.rbegin(), FList.rend(), [](const TMathAtomPtr& AAtom) {
            return AAtom->GetOwnDelimiterClass() == odOpen;
        });
        if (open == FList.rend())
            return;
        const int openIndex = int(FList.rend() - open) - 1;
        const auto close =
            std::find_if(FList.begin() + openIndex + 1, FList.end(),
                         [](const TMathAtomPtr& AAtom) { return AAtom->GetOwnDelimiterClass() == odClose; });
        const int closeIndex = close == FList.end() ? -1 : int(close - FList.begin());

        auto fenced = std::make_unique<TMathFencedAtom>();
        const TMathAtom& opening = *FList[std::size_t(openIndex)];
        fenced->SetLeftDelimiter(FencedDelimiterChar(opening));
        // Sizes come from the opening item when it is an operator, otherwise from the closing one.
        const auto* openOperator = dynamic_cast<const TMathOperatorAtom*>(&opening);
        if (openOperator)
            TakeFencedSizes(*fenced, *openOperator);
        int contentEnd = Count();
        if (closeIndex >= 0) {
            const TMathAtom& closing = *FList[std::size_t(closeIndex)];
            fenced->SetRightDelimiter(FencedDelimiterChar(closing));
            const auto* closeOperator = dynamic_cast<const TMathOperatorAtom*>(&closing);
            if (!openOperator && closeOperator)
                TakeFencedSizes(*fenced, *closeOperator);
            // The closing item is erased first, and the content then spans openIndex+1 to
            // closeIndex-1. For [a, (, b, ",", c, )] that is b, the comma and c, and the row is
            // left as [a] once the opener goes too.
            FList.erase(FList.begin() + closeIndex);
            contentEnd = closeIndex;
        } else {
            // With no closing item the content runs to the row's end and the right side stays
            // empty.
            fenced->SetRightDelimiter(0);
        }
        std::vector<TMathAtomPtr> content = RemoveAtoms(openIndex + 1, contentEnd - openIndex - 1);
        FList.erase(FList.begin() + openIndex);

        std::vector<char32_t> separators;
        std::vector<TMathAtomPtr> run;
        // Unlike the writers' folding, every separator splits the content here, whatever its
        // character, and the separator atoms themselves are destroyed.
        for (TMathAtomPtr& item : content) {
            if (item->GetOwnDelimiterClass() == odSeparator) {
                separators.push_back(FencedDelimiterChar(*item));
                fenced->AddAtom(FencedRunItem(std::exchange(run, {}), fenced.get()));
                item.reset();
            } else {
                run.push_back(std::move(item));
            }
        }
        // The last run is always added, so n separators give n+1 items; a trailing separator gives
        // a trailing placeholder.
        fenced->AddAtom(FencedRunItem(std::move(run), fenced.get()));
        // Repeated separators at the end are trimmed to one: [',', ';', ';'] becomes [',', ';'],
        // and [',', ','] becomes [','].
        while (separators.size() >= 2 && separators.back() == separators[separators.size() - 2])
            separators.pop_back();
        if (!separators.empty())
            fenced->SetSeparators(std::move(separators));
        // The group goes back where the opener was; for the example above the row becomes [a,
        // fenced].
        InsertAtom(openIndex, std::move(fenced));
    }
}

void FoldMathMLFences(std::vector<TMathAtom*>& AAtoms, std::vector<TMathAtomPtr>& AFolded,
                      const TListRunWriter& AWriteRun)
{
    FoldListFences(AAtoms, AFolded, [&](const TListFence& AFence) {
        // Each run is written in turn. The separators attribute stands for the separator items,
        // which the runs no longer hold; it is empty when the pair has no common separator.
        QString text = QStringLiteral("<mfenced open=\"") + FenceTokenText(AFence.Open) +
                       QStringLiteral("\" separators=\"") + FenceTokenText(AFence.Separator) +
                       QStringLiteral("\" close=\"") + FenceTokenText(AFence.Close) + QStringLiteral("\">");
        for (const std::vector<TMathAtom*>& run : AFence.Runs)
            text += AWriteRun(run);
        return text + QStringLiteral("</mfenced>");
    });
}

void FoldOMMLFences(std::vector<TMathAtom*>& AAtoms, std::vector<TMathAtomPtr>& AFolded,
                    const TListRunWriter& AWriteRun, bool ATopAtom, const QString& ADefaultFontname,
                    int AFontsizeDouble)
{
    FoldListFences(AAtoms, AFolded, [&](const TListFence& AFence) {
        // Grow is 1 for stretch and match sizes, and the shape is match only for match size. Both
        // of these, like the control properties, come from the opening item.
        const TDelimiterSizeType sizeType = FenceSizeType(AFence.Open);
        TOMMLRunProperties props;
        AFence.Open->GetOMMLRunProperties(props);
        QString text =
            QStringLiteral("<m:d><m:dPr>") + OmmlFenceValue("begChr", FenceTokenText(AFence.Open)) +
            OmmlFenceValue("sepChr", FenceTokenText(AFence.Separator)) +
            OmmlFenceValue("endChr", FenceTokenText(AFence.Close)) +
            OmmlFenceValue("grow", sizeType == dstStretch || sizeType == dstMatch ? QStringLiteral("1")
                                                                                  : QStringLiteral("0")) +
            OmmlFenceValue("shp",
                           sizeType == dstMatch ? QStringLiteral("match") : QStringLiteral("centered")) +
            OMMLCtrlPr(props, ATopAtom, AFence.Open->GetFontname(ADefaultFontname), AFontsizeDouble) +
            QStringLiteral("</m:dPr>");
        // A delimiter element holds at least one argument, empty ones included.
        if (AFence.Runs.empty())
            text += QStringLiteral("<m:e></m:e>");
        // Each run becomes one argument element, so (a,b) gives two m:e elements.
        for (const std::vector<TMathAtom*>& run : AFence.Runs)
            text += QStringLiteral("<m:e>") + AWriteRun(run) + QStringLiteral("</m:e>");
        return text + QStringLiteral("</m:d>");
    });
}
