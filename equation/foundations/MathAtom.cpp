/*
 * Gives every atom-tree node its shared behaviour: four owned script slots, display properties
 * resolved through the owner chain, and generic child editing over the scripts. Assign and
 * CloneAtom deep-copy the scripts and the tooltip math through the kind's NewAtom and the virtual
 * Assign, so a copy keeps its kind and its kind's data. The style is cached: GetActualStyle asks
 * the owner's GetChildStyle once and keeps the answer until ResetStyle clears the flag. Colour,
 * background and alignment are not cached; each call walks FOwner up to the first atom that sets
 * its own value. Variant, size and line-colour changes reach the scripts first and then the kind's
 * PropertyChildren.
 */
#include "equation/foundations/MathAtom.h"

#include "equation/foundations/AtomKindRegistry.h"

TMathAtom::TMathAtom(TMathAtom* AOwner) : FOwner(AOwner) {}

// The scripts and the tooltip math are raw owned pointers and are freed here; the view and edit
// infos are unique_ptr members and free themselves.
TMathAtom::~TMathAtom()
{
    delete FSuperscript;
    delete FSubscript;
    delete FPreSuperscript;
    delete FPreSubscript;
    delete FTooltipMath;
}

void TMathAtom::Assign(const TMathAtom& ASource)
{
    // Without this guard, AssignAtom would delete this atom's scripts, which are also the
    // source's, before cloning them.
    if (&ASource == this)
        return;
    AssignAtom(FSuperscript, ASource.FSuperscript);
    AssignAtom(FSubscript, ASource.FSubscript);
    AssignAtom(FPreSuperscript, ASource.FPreSuperscript);
    AssignAtom(FPreSubscript, ASource.FPreSubscript);
    FAlignScripts = ASource.FAlignScripts;
    FSamePreAlign = ASource.FSamePreAlign;
    FLimits = ASource.FLimits;
    FParentStyle = ASource.FParentStyle;
    FStyle = ASource.FStyle;
    // The copied FStyle was worked out for the source's place in the tree, so it is recomputed on
    // the next GetActualStyle call when FParentStyle is set.
    FStyleSet = false;
    FParentAlign = ASource.FParentAlign;
    FAlign = ASource.FAlign;
    FParentColor = ASource.FParentColor;
    FColor = ASource.FColor;
    FParentHyperlinkColor = ASource.FParentHyperlinkColor;
    FHyperlinkColor = ASource.FHyperlinkColor;
    FParentBackground = ASource.FParentBackground;
    FBackground = ASource.FBackground;
    FParentFontname = ASource.FParentFontname;
    FFontname = ASource.FFontname;
    FDelimiterClass = ASource.FDelimiterClass;
    FDefaultSize = ASource.FDefaultSize;
    FAtomSize = ASource.FAtomSize;
    FAtomSizeEx = ASource.FAtomSizeEx;
    FProperties = ASource.FProperties;
    FHyperlink = ASource.FHyperlink;
    FTooltip = ASource.FTooltip;
    AssignAtom(FTooltipMath, ASource.FTooltipMath);
    FStatusLine = ASource.FStatusLine;
    // The boxes were measured for the old content.
    if (FViewInfo)
        FViewInfo->Clear();
    if (FEditInfo)
        FEditInfo->Clear();
}

void TMathAtom::AssignAtom(TMathAtom*& ADstAtom, const TMathAtom* ASrcAtom)
{
    // The slot ends up null when ASrcAtom is null.
    delete ADstAtom;
    ADstAtom = CloneAtom(ASrcAtom).release();
}

TMathAtomPtr TMathAtom::CloneAtom(const TMathAtom* AAtom)
{
    if (!AAtom)
        return nullptr;
    // The copy's owner is this atom, not the source's owner; NewAtom gives the source's own kind,
    // so the virtual Assign also copies the kind's fields.
    TMathAtomPtr copy = AAtom->NewAtom(this);
    copy->Assign(*AAtom);
    return copy;
}

TMathStyle TMathAtom::GetActualStyle()
{
    // With FParentStyle false, FStyle is the atom's own style; otherwise it is the cached
    // inherited one.
    if (!FParentStyle || FStyleSet)
        return FStyle;
    // A root atom gets display style. A superscript of that root then gets msScriptStyle from
    // GetChildStyle.
    FStyle = FOwner ? FOwner->GetChildStyle(*this) : msDisplayStyle;
    FStyleSet = true;
    return FStyle;
}

TMathStyle TMathAtom::GetChildStyle(const TMathAtom& AChild)
{
    const TMathStyle style = GetActualStyle();
    const bool super = &AChild == FSuperscript || &AChild == FPreSuperscript;
    const bool sub = &AChild == FSubscript || &AChild == FPreSubscript;
    // Children that are not scripts, such as a kind's own items, share this atom's style.
    if (!super && !sub)
        return style;
    // Scripts drop one level and are never deeper than script-script. Subscripts and all scripts
    // of cramped styles are cramped. For example, msTextStyleCramped with a superscript gives
    // msScriptStyleCramped.
    switch (style) {
    case msDisplayStyle:
    case msTextStyle:
        return super ? msScriptStyle : msScriptStyleCramped;
    case msDisplayStyleCramped:
    case msTextStyleCramped:
        return msScriptStyleCramped;
    case msScriptStyle:
    case msScriptScriptStyle:
        return super ? msScriptScriptStyle : msScriptScriptStyleCramped;
    default:
        return msScriptScriptStyleCramped;
    }
}

TMathColor TMathAtom::ActualColorFrom(const TMathAtom* AAtom, bool ALink) const
{
    for (; AAtom; AAtom = AAtom->FOwner) {
        // Once an atom in the chain carries a hyperlink, the link flag stays set for every atom
        // above it. From there on, the hyperlink colour pair decides. Example: a plain child
        // inside a link atom with its own hyperlink colour skips itself because FParentColor is
        // true, then stops at the link atom and returns its FHyperlinkColor.
        ALink = ALink || AAtom->FProperties.Contains(mapHyperlink);
        if (!ALink && !AAtom->FParentColor)
            return AAtom->FColor;
        if (ALink && !AAtom->FParentHyperlinkColor)
            return AAtom->FHyperlinkColor;
    }
    return clMathDefault;
}

TMathColor TMathAtom::GetActualColor() const
{
    return ActualColorFrom(this, false);
}

TMathColor TMathAtom::InheritedColor(bool ALink) const
{
    // The walk starts at the owner, so this atom's own colour settings are ignored.
    return ActualColorFrom(FOwner, ALink);
}

TMathColor TMathAtom::GetActualBackground(bool& ANone) const
{
    for (const TMathAtom* atom = this; atom; atom = atom->FOwner) {
        if (atom->FParentBackground)
            continue;
        // ANone reports whether the first atom that sets its own background set it to none.
        ANone = atom->FBackground == clMathNone;
        return atom->FBackground;
    }
    ANone = true;
    return clMathNone;
}

TMathLimitsPosition TMathAtom::GetActualLimits()
{
    // Limits apply only to atoms whose whole class is macOp; every other atom puts scripts after
    // the body.
    if (GetSideClass(0) != macOp)
        return mlpAfter;
    if (FLimits != mlpDefault)
        return FLimits;
    const TMathStyle style = GetActualStyle();
    // A default-limit operator puts its limits over in the two display styles and after in any
    // other style, such as text style.
    return style == msDisplayStyle || style == msDisplayStyleCramped ? mlpOver : mlpAfter;
}

TMathLimitsPosition TMathAtom::GetOwnLimits() const
{
    return FLimits == mlpDefault ? mlpAfter : FLimits;
}

TAtomAlign TMathAtom::GetActualAlign() const
{
    for (const TMathAtom* atom = this; atom; atom = atom->FOwner) {
        if (!atom->FParentAlign)
            return atom->FAlign;
    }
    return aaDefault;
}

void TMathAtom::ResetStyle()
{
    // Only this atom and its scripts lose their cache here.
    FStyleSet = false;
    for (TMathAtom* script : {FSuperscript, FSubscript, FPreSuperscript, FPreSubscript}) {
        if (script)
            script->ResetStyle();
    }
}

bool TMathAtom::GetDescendantPos(const TMathAtom& /*AAtom*/, TMathChildPos& APos) const
{
    // The base has no composite children, so it reports no position.
    APos = TMathChildPos();
    return false;
}

bool TMathAtom::GetChildPos(const TMathAtom& /*AChild*/, TMathChildPos& APos) const
{
    APos = TMathChildPos();
    return false;
}

TMathAtom* TMathAtom::GetBaseAtom(bool& AOwned) const
{
    // No base atom; AOwned true tells the caller there is nothing to free.
    AOwned = true;
    return nullptr;
}

void TMathAtom::Normalize(bool AFlag)
{
    for (TMathAtom** slot : {&FSuperscript, &FSubscript, &FPreSuperscript, &FPreSubscript})
        *slot = NormalizeChild(TMathAtomPtr(*slot), AFlag).release();
}

TMathAtomPtr TMathAtom::NormalizeChild(TMathAtomPtr AChild, bool AFlag)
{
    if (!AChild)
        return nullptr;
    const TMathAtomKindHooks& hooks = MathAtomKindHooks();
    // The hooks may be unset. In that case an empty list is kept as it is.
    if (AChild->IsAtomList() && hooks.ListItemCount && hooks.CreatePlaceholder &&
        hooks.ListItemCount(*AChild) == 0) {
        // An empty list becomes a placeholder that takes over the list's scripts; the list is
        // freed when AChild is reassigned.
        TMathAtomPtr placeholder = hooks.CreatePlaceholder(this);
        placeholder->SetScriptsFrom(*AChild);
        AChild = std::move(placeholder);
    } else if (AChild->NeedsSplit()) {
        TMathAtomPtr list = AChild->SplitToList(this);
        if (list)
            AChild = std::move(list);
    }
    // The owner is set after the swap so the replacement atom points back here, then its own
    // subtree is normalized.
    AChild->SetOwner(this);
    AChild->Normalize(AFlag);
    return AChild;
}

TMathAtomPtr TMathAtom::NormalizeRequiredChild(TMathAtomPtr AChild, bool AFlag)
{
    // A missing required child becomes a fresh placeholder, returned without further normalizing.
    if (!AChild && MathAtomKindHooks().CreatePlaceholder)
        return MathAtomKindHooks().CreatePlaceholder(this);
    return NormalizeChild(std::move(AChild), AFlag);
}

bool TMathAtom::GetForcedBreak(bool /*ADisplay*/, TLineBreakStyle& ABreakStyle, int& AAlignAt) const
{
    ABreakStyle = lbsNone;
    AAlignAt = 0;
    return false;
}

bool TMathAtom::GetBreakOpportunity(const TCustomEquationProperties& /*AProperties*/,
                                    TLineBreakStyle& ABreakStyle) const
{
    ABreakStyle = lbsNone;
    return false;
}

void TMathAtom::GetAllAtoms(std::vector<TMathAtom*>& AList) const
{
    // Pre-order without the atom itself: subscript, superscript, pre-subscript, pre-superscript,
    // each followed by its own descendants.
    for (TMathAtom* script : {FSubscript, FSuperscript, FPreSubscript, FPreSuperscript}) {
        if (!script)
            continue;
        AList.push_back(script);
        script->GetAllAtoms(AList);
    }
}

bool TMathAtom::ForEachAtom(const TMathAtomVisitor& AVisitor)
{
    // The visitor sees this atom before its scripts; a true result stops the whole walk.
    if (AVisitor(*this))
        return true;
    for (TMathAtom* script : {FPreSubscript, FPreSuperscript, FSubscript, FSuperscript}) {
        if (script && script->ForEachAtom(AVisitor))
            return true;
    }
    return false;
}

bool TMathAtom::ForEachAtomBackward(const TMathAtomVisitor& AVisitor)
{
    // The exact reverse: scripts in the opposite order, each depth-first from its end, and this
    // atom last.
    for (TMathAtom* script : {FSuperscript, FSubscript, FPreSuperscript, FPreSubscript}) {
        if (script && script->ForEachAtomBackward(AVisitor))
            return true;
    }
    return AVisitor(*this);
}

TMathAtom** TMathAtom::ScriptSlot(TMathChildType AChildType)
{
    switch (AChildType) {
    case mctSuperscript:
        return &FSuperscript;
    case mctSubscript:
        return &FSubscript;
    case mctPreSuperscript:
        return &FPreSuperscript;
    case mctPreSubscript:
        return &FPreSubscript;
    // Item, degree, over and under have no base slot, so the generic calls below do nothing for
    // them.
    default:
        return nullptr;
    }
}

bool TMathAtom::HaveChild(TMathChildType AChildType, int AIndex) const
{
    return GetChild(AChildType, AIndex) != nullptr;
}

TMathAtom* TMathAtom::GetChild(TMathChildType AChildType, int /*AIndex*/) const
{
    // ScriptSlot is non-const, but the slot is only read here.
    TMathAtom** slot = const_cast<TMathAtom*>(this)->ScriptSlot(AChildType);
    return slot ? *slot : nullptr;
}

void TMathAtom::AddChild(TMathChildType AChildType, int /*AIndex*/, TMathAtomPtr AAtom)
{
    if (TMathAtom** slot = ScriptSlot(AChildType))
        PutChild(*slot, std::move(AAtom));
}

TMathAtomPtr TMathAtom::RemoveChild(TMathChildType AChildType, int /*AIndex*/)
{
    TMathAtom** slot = ScriptSlot(AChildType);
    return slot ? SwapChild(*slot, nullptr) : nullptr;
}

int TMathAtom::GetChildCount(TMathChildType AChildType) const
{
    // A script slot holds at most one atom, so the count is 0 or 1.
    return HaveChild(AChildType, -1) ? 1 : 0;
}

void TMathAtom::SetVariant(TMathVariant AVariant)
{
    // The base holds no variant of its own; it only forwards the change.
    PassPropertyChange([&](TMathAtom& AAtom) { AAtom.SetVariant(AVariant); });
}

void TMathAtom::TrySetVariant(TMathVariant AVariant, bool ACombine)
{
    PassPropertyChange([&](TMathAtom& AAtom) { AAtom.TrySetVariant(AVariant, ACombine); });
}

void TMathAtom::SetCustomSizeDelimiter(TOperatorSize /*ACustomSize*/, const TTeXSize& /*ACustomSizeEx*/,
                                       TDelimiterClass ADelimiterClass)
{
    FDelimiterClass = ADelimiterClass;
}

void TMathAtom::SetAtomSize(TMathSize ASize, const TMathSizeEx& ASizeEx)
{
    // An explicit size clears the default flag, so a later TrySetAtomSize leaves this atom's size
    // alone.
    FDefaultSize = false;
    FAtomSize = ASize;
    FAtomSizeEx = ASizeEx;
    PassPropertyChange([&](TMathAtom& AAtom) { AAtom.SetAtomSize(ASize, ASizeEx); });
}

void TMathAtom::TrySetAtomSize(TMathSize ASize, const TMathSizeEx& ASizeEx)
{
    // Only atoms still at the default size take the size; explicitly sized atoms keep theirs,
    // though their children still get the call.
    if (FDefaultSize) {
        FDefaultSize = false;
        FAtomSize = ASize;
        FAtomSizeEx = ASizeEx;
    }
    PassPropertyChange([&](TMathAtom& AAtom) { AAtom.TrySetAtomSize(ASize, ASizeEx); });
}

void TMathAtom::SetLineColor(TMathColor AColor)
{
    PassPropertyChange([&](TMathAtom& AAtom) { AAtom.SetLineColor(AColor); });
}

void TMathAtom::PassPropertyChange(const std::function<void(TMathAtom&)>& AChange)
{
    // Scripts get the change before the kind's own children.
    for (TMathAtom* script : {FSuperscript, FSubscript, FPreSuperscript, FPreSubscript}) {
        if (script)
            AChange(*script);
    }
    for (TMathAtom* child : PropertyChildren()) {
        if (child)
            AChange(*child);
    }
}

TMathAtomPtr TMathAtom::ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom)
{
    if (!AAtom)
        return nullptr;
    // Only direct scripts are searched. When AAtom is not found, the result is null and ANewAtom
    // is freed on return.
    for (TMathAtom** slot : {&FSuperscript, &FSubscript, &FPreSuperscript, &FPreSubscript}) {
        if (*slot == AAtom)
            return SwapChild(*slot, std::move(ANewAtom));
    }
    return nullptr;
}

void TMathAtom::PutChild(TMathAtom*& ASlot, TMathAtomPtr AAtom)
{
    delete ASlot;
    ASlot = nullptr;
    if (AAtom)
        AAtom->FOwner = this;
    ASlot = AAtom.release();
}

TMathAtomPtr TMathAtom::SwapChild(TMathAtom*& ASlot, TMathAtomPtr AAtom)
{
    TMathAtomPtr old(ASlot);
    // The returned atom no longer points to this atom; the caller now owns it.
    if (old)
        old->FOwner = nullptr;
    if (AAtom)
        AAtom->FOwner = this;
    ASlot = AAtom.release();
    return old;
}

void TMathAtom::ClearScripts()
{
    for (TMathAtom** slot : {&FSuperscript, &FSubscript, &FPreSuperscript, &FPreSubscript}) {
        delete *slot;
        *slot = nullptr;
    }
}

void TMathAtom::SwapScripts()
{
    // Pre and post scripts trade places; owners stay correct because the parent is unchanged.
    std::swap(FSubscript, FPreSubscript);
    std::swap(FSuperscript, FPreSuperscript);
}

void TMathAtom::SetScriptsFrom(TMathAtom& AAtom)
{
    // Each script AAtom has moves here, freeing ours in that slot. Slots AAtom leaves empty keep
    // our scripts.
    if (AAtom.FSuperscript)
        AddSuperscript(AAtom.RemoveSuperscript());
    if (AAtom.FSubscript)
        AddSubscript(AAtom.RemoveSubscript());
    if (AAtom.FPreSuperscript)
        AddPreSuperscript(AAtom.RemovePreSuperscript());
    if (AAtom.FPreSubscript)
        AddPreSubscript(AAtom.RemovePreSubscript());
}

int TMathAtom::CountScripts() const
{
    return int(FSuperscript != nullptr) + int(FSubscript != nullptr) + int(FPreSuperscript != nullptr) +
           int(FPreSubscript != nullptr);
}

// Edit infos.
std::unique_ptr<TCustomMathEditInfo> TMathAtom::CreateEditInfo()
{
    return std::make_unique<TCustomMathEditInfo>(this);
}

void TMathAtom::InitEditInfo(const TEquationLayoutInfo& ALayoutInfo)
{
    for (TMathAtom* script : {FSuperscript, FSubscript, FPreSuperscript, FPreSubscript}) {
        if (script)
            script->InitEditInfo(ALayoutInfo);
    }
    // The edit info is created once and kept; each layout pass only initializes it again.
    if (!FEditInfo)
        FEditInfo = CreateEditInfo();
    if (FEditInfo)
        FEditInfo->Initialize(ALayoutInfo);
}
