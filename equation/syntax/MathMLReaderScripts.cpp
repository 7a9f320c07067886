/*
 * Reads MathML script elements (msub, msup, msubsup and mmultiscripts) into a base atom carrying
 * sub-, super- and prescripts, and registers them together with the limit readers. msub, msup and
 * msubsup share ReadScriptedBase, which wraps the base, keeps its scripts beside it and attaches
 * the children in element order. mmultiscripts collects subscript/superscript pairs into post and
 * pre columns, split at mprescripts, with none read as null. Each side's columns then merge into
 * one script per direction, and a missing place is padded with an invisible copy of the opposite
 * script.
 */
#include "equation/atoms/AtomList.h"
#include "equation/atoms/BoxAdjusterAtoms.h"
#include "equation/syntax/MathMLLayoutReading.h"

namespace {

// Scripts of msub, msup and msubsup never move above and below, not even in display style.
void KeepScriptsAfter(TMathAtom& ABase)
{
    // Only a base with default limits whose own placement would put scripts over and under is
    // changed. A base with explicitly set limits is left alone.
    if (ABase.Limits() == mlpDefault && ABase.GetOwnLimits() == mlpOver)
        ABase.SetLimits(mlpAfter);
}

// msub, msup and msubsup: a base that has scripts already is wrapped, so none is replaced.
void ReadScriptedBase(TMathMLParser& AParser, const QDomElement& ANode, const TMStyleProperties& AProperties,
                      bool ASubscript, bool ASuperscript, std::vector<TMathAtomPtr>& AAtoms)
{
    const QList<QDomElement> children = MathMLChildElements(ANode);
    // msubsup needs three children; msub and msup need two.
    CheckMathMLChildCount(ANode, children, ASubscript && ASuperscript ? 3 : 2);
    TMathAtomPtr base = WrapScriptedBase(AParser.ParseElement(children[0], AProperties, false), true, false);
    KeepScriptsAfter(*base);
    if (ASubscript)
        base->AddSubscript(AParser.ParseElement(children[1], AProperties, true));
    if (ASuperscript)
        base->AddSuperscript(AParser.ParseElement(children[ASubscript ? 2 : 1], AProperties, true));
    FinishLayoutAtom(ANode, base.get(), AProperties);
    AppendAtom(AAtoms, std::move(base));
}

void ReadMSub(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
              TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    ReadScriptedBase(AParser, ANode, AProperties, true, false, AAtoms);
}

void ReadMSup(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
              TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    ReadScriptedBase(AParser, ANode, AProperties, false, true, AAtoms);
}

void ReadMSubSup(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
                 TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    ReadScriptedBase(AParser, ANode, AProperties, true, true, AAtoms);
}

// One side's scripts of an mmultiscripts, pair by pair; a missing script is null.
struct TMultiScriptColumns
{
    std::vector<TMathAtomPtr> Subscripts;
    std::vector<TMathAtomPtr> Superscripts;

    // Checking only Subscripts is enough, because ReadMMultiScripts pushes to both vectors in
    // pairs, so their sizes match.
    bool IsEmpty() const { return Subscripts.empty(); }
};

// The entries up to and including the last one present; 0 when none is.
std::size_t LastScriptCount(const std::vector<TMathAtomPtr>& AScripts)
{
    // For example, {a, null, b, null} gives 3, and {null, null} gives 0.
    for (std::size_t count = AScripts.size(); count > 0; --count) {
        if (AScripts[count - 1])
            return count;
    }
    return 0;
}

// The index of the first entry present; the size when none is.
std::size_t FirstScriptIndex(const std::vector<TMathAtomPtr>& AScripts)
{
    // For example, {null, a, b} gives 1, and {null, null} gives 2.
    for (std::size_t index = 0; index < AScripts.size(); ++index) {
        if (AScripts[index])
            return index;
    }
    return AScripts.size();
}

// The pointers are taken before MultiScriptRow moves scripts out, because the row built second
// still needs the first side's atoms, by place, to copy as phantoms.
std::vector<TMathAtom*> ScriptPointers(const std::vector<TMathAtomPtr>& AScripts)
{
    std::vector<TMathAtom*> pointers;
    for (const TMathAtomPtr& script : AScripts)
        pointers.push_back(script.get());
    return pointers;
}

// The scripts of places AFirst to ALast as one script. A place without a script of its own
// holds an invisible copy of the other side's script there, as wide as it, so that the
// columns of several pairs stay apart.
TMathAtomPtr MultiScriptRow(std::vector<TMathAtomPtr>& AScripts, const std::vector<TMathAtom*>& AOtherSide,
                            std::size_t AFirst, std::size_t ALast)
{
    // An empty range, or a start past the end, gives no script. For pre rows this happens when
    // FirstScriptIndex found nothing and returned the size.
    if (AFirst > ALast || AFirst >= AScripts.size())
        return nullptr;
    // Both callers pick AFirst or ALast as a place that holds a script, so a single place is that
    // script itself, with no list and no padding.
    if (AFirst == ALast)
        return std::move(AScripts[AFirst]);
    auto row = std::make_unique<TMathAtomList>();
    for (std::size_t index = AFirst; index <= ALast; ++index) {
        if (AScripts[index]) {
            row->AddAtom(std::move(AScripts[index]));
        } else if (AOtherSide[index]) {
            auto phantom = std::make_unique<TMathPhantomAtom>(nullptr, TPhantomTypes{ptHeight, ptDepth});
            // The clone is a copy; the original stays with its own row or vector.
            phantom->AddBase(phantom->CloneAtom(AOtherSide[index]));
            row->AddAtom(std::move(phantom));
        }
    }
    return row;
}

// Post rows drop their trailing empty places, so the places next to the base survive.
void AttachPostScripts(TMathAtom& ABase, TMultiScriptColumns& AColumns)
{
    // A single pair attaches directly, with none giving null. Several pairs go through the rows
    // below.
    if (AColumns.Subscripts.size() == 1) {
        ABase.AddSubscript(std::move(AColumns.Subscripts[0]));
        ABase.AddSuperscript(std::move(AColumns.Superscripts[0]));
        return;
    }
    const std::vector<TMathAtom*> subscripts = ScriptPointers(AColumns.Subscripts);
    const std::vector<TMathAtom*> superscripts = ScriptPointers(AColumns.Superscripts);
    const std::size_t subscriptCount = LastScriptCount(AColumns.Subscripts);
    const std::size_t superscriptCount = LastScriptCount(AColumns.Superscripts);
    // Example: pairs (a, none), (none, b), (c, none) give subscripts {a, null, c} and superscripts
    // {null, b, null}. The counts are 3 and 2, so the subscript row is a, phantom of b, c, and the
    // superscript row is phantom of a, b.
    if (subscriptCount > 0)
        ABase.AddSubscript(MultiScriptRow(AColumns.Subscripts, superscripts, 0, subscriptCount - 1));
    if (superscriptCount > 0)
        ABase.AddSuperscript(MultiScriptRow(AColumns.Superscripts, subscripts, 0, superscriptCount - 1));
}

// Pre rows drop their leading empty places, for the same reason.
void AttachPreScripts(TMathAtom& ABase, TMultiScriptColumns& AColumns)
{
    if (AColumns.Subscripts.size() == 1) {
        ABase.AddPreSubscript(std::move(AColumns.Subscripts[0]));
        ABase.AddPreSuperscript(std::move(AColumns.Superscripts[0]));
        return;
    }
    const std::vector<TMathAtom*> subscripts = ScriptPointers(AColumns.Subscripts);
    const std::vector<TMathAtom*> superscripts = ScriptPointers(AColumns.Superscripts);
    // Every pre row ends at the last place, next to the base. Example: pairs (y, none), (none, z)
    // give a subscript row of y and phantom of z, and a superscript row of z alone.
    const std::size_t last = AColumns.Subscripts.size() - 1;
    const std::size_t firstSubscript = FirstScriptIndex(AColumns.Subscripts);
    const std::size_t firstSuperscript = FirstScriptIndex(AColumns.Superscripts);
    ABase.AddPreSubscript(MultiScriptRow(AColumns.Subscripts, superscripts, firstSubscript, last));
    ABase.AddPreSuperscript(MultiScriptRow(AColumns.Superscripts, subscripts, firstSuperscript, last));
}

TMathAtomPtr ParseMultiScript(TMathMLParser& AParser, const QDomElement& AChild,
                              const TMStyleProperties& AProperties)
{
    // none marks an empty place and becomes null.
    if (IsMathMLElementNamed(AChild, u"none"))
        return nullptr;
    return AParser.ParseElement(AChild, AProperties, true);
}

void ReadMMultiScripts(TMathMLParser& AParser, const QDomElement& ANode, TMStyleProperties AProperties,
                       TMathMLOperatorType, std::vector<TMathAtomPtr>& AAtoms)
{
    const QList<QDomElement> children = MathMLChildElements(ANode);
    const int count = int(children.size());
    // With no children, the check is asked for one child; indexing children[0] below relies on it.
    if (count < 1)
        CheckMathMLChildCount(ANode, children, 1);
    TMathAtomPtr base = WrapScriptedBase(AParser.ParseElement(children[0], AProperties, false), true, true);

    TMultiScriptColumns post;
    TMultiScriptColumns pre;
    bool prescriptsSeen = false;
    int index = 1;
    while (index < count) {
        if (IsMathMLElementNamed(children[index], u"mprescripts")) {
            // A second mprescripts raises an error.
            if (prescriptsSeen)
                RaiseMathMLError(meMathMLPreScriptsDuplicate);
            prescriptsSeen = true;
            ++index;
            continue;
        }
        // A script without its partner raises an error. For example, with base, a, b, c (four
        // children), index 3 is the last child, so the message reports 5 expected against 4
        // present.
        if (index >= count - 1)
            RaiseMathMLError(meMathMLInvalidChildrensCount, {index + 2, count, ANode.nodeName()});
        // Pairs before mprescripts are post scripts; pairs after it are prescripts.
        TMultiScriptColumns& columns = prescriptsSeen ? pre : post;
        columns.Subscripts.push_back(ParseMultiScript(AParser, children[index], AProperties));
        columns.Superscripts.push_back(ParseMultiScript(AParser, children[index + 1], AProperties));
        index += 2;
    }
    // A side with no pairs is skipped, so an mprescripts with nothing after it adds nothing.
    if (!post.IsEmpty())
        AttachPostScripts(*base, post);
    if (!pre.IsEmpty())
        AttachPreScripts(*base, pre);
    FinishLayoutAtom(ANode, base.get(), AProperties);
    AppendAtom(AAtoms, std::move(base));
}

} // namespace

void AddScriptElementReaders(TMathMLElementReaders& AReaders)
{
    AReaders.insert(QStringLiteral("msub"), &ReadMSub);
    AReaders.insert(QStringLiteral("msup"), &ReadMSup);
    AReaders.insert(QStringLiteral("msubsup"), &ReadMSubSup);
    AReaders.insert(QStringLiteral("mmultiscripts"), &ReadMMultiScripts);
    // AddLimitElementReaders adds its readers to the same map.
    AddLimitElementReaders(AReaders);
}
