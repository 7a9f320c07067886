/*
 * Implements how an equation owns its properties and its one content, and its two change paths.
 * Changed handles atom changes: it marks a rebuild, clears the content layout and fires OnChange.
 * PropertiesChanged handles settings: it forwards to the content, fires OnPropertiesChange and
 * marks a rebuild. NewContent picks the content class, resolving mckDefault through
 * DefaultContentKind. Copies and conversions build the new content first and assign the old one
 * into it.
 */
#include "equation/syntax/MathEquation.h"

#include "equation/atoms/AtomList.h"
#include "equation/syntax/MathContentMultiple.h"
#include "equation/syntax/MathContentSingle.h"

TMathEquation::TMathEquation(TRootEquationProperties* ARootProperties)
    : FProperties(std::make_unique<TEquationProperties>(ARootProperties))
{
    // Changes to the properties report back through DoPropertyChange; the destructor unbinds this
    // handler.
    FProperties->SetOnPropertyChange(TPropertyNotifyEvent::bind(this, &TMathEquation::DoPropertyChange));
}

TMathEquation::~TMathEquation()
{
    FProperties->SetOnPropertyChange(nullptr);
}

void TMathEquation::Assign(const delphi::TPersistent& Source)
{
    const auto* source = dynamic_cast<const TMathEquation*>(&Source);
    if (!source) {
        // A source that is not an equation goes to the base Assign.
        delphi::TPersistent::Assign(Source);
        return;
    }
    if (source == this)
        return;
    FProperties->Assign(*source->FProperties);
    FDisplayInline = source->FDisplayInline;
    // The width-limit flag is not copied here.
    FMaxWidth = source->FMaxWidth;
    if (source->FContent) {
        // The content is replaced only after the copy completes, so a failing Assign leaves the
        // current content.
        std::unique_ptr<TCustomMathContent> content = NewContent(source->FContent->Kind());
        content->Assign(*source->FContent);
        FContent = std::move(content);
    } else {
        FContent.reset();
    }
    Changed();
}

void TMathEquation::SetDisplayInline(bool AValue)
{
    if (FDisplayInline == AValue)
        return;
    FDisplayInline = AValue;
    PropertiesChanged(eqStyle);
}

void TMathEquation::SetInfinityWidth(bool AValue)
{
    if (FInfinityWidth == AValue)
        return;
    FInfinityWidth = AValue;
    PropertiesChanged(eqMaxWidth);
}

void TMathEquation::SetMaxWidth(const TTeXSize& AValue)
{
    if (FMaxWidth.IsEqual(AValue))
        return;
    FMaxWidth = AValue;
    PropertiesChanged(eqMaxWidth);
}

TCustomMathContent& TMathEquation::Content()
{
    // Without content, one of the default kind is made here.
    if (!FContent)
        return CreateContent(mckDefault);
    return *FContent;
}

std::unique_ptr<TCustomMathContent> TMathEquation::NewContent(TMathContentKind AKind)
{
    if (AKind == mckDefault)
        AKind = DefaultContentKind();
    if (AKind == mckMultiple)
        return std::make_unique<TMathMultipleContent>(*this);
    return std::make_unique<TMathSingleContent>(*this);
}

TCustomMathContent& TMathEquation::CreateContent(TMathContentKind AKind)
{
    // The old content is freed before the new one is made; no change is reported.
    FContent.reset();
    FContent = NewContent(AKind);
    return *FContent;
}

void TMathEquation::FreeContent()
{
    FContent.reset();
}

void TMathEquation::SetContentList(TMathContentKind AKind, std::unique_ptr<TMathAtomList> AList,
                                   const QString& AText)
{
    CreateContent(AKind).SetAtomList(std::move(AList), AText);
    Changed();
}

void TMathEquation::ConvertContent(TMathContentKind AKind)
{
    // Without content there is nothing to convert, so an empty one is made and no change is
    // reported.
    if (!FContent) {
        CreateContent(AKind);
        return;
    }
    std::unique_ptr<TCustomMathContent> content = NewContent(AKind);
    content->Assign(*FContent);
    FContent = std::move(content);
    Changed();
}

void TMathEquation::ForceContentType(bool AMultiline)
{
    ConvertContent(AMultiline ? mckMultiple : mckSingle);
}

void TMathEquation::Changed()
{
    // Clearing the layout forces the next draw to lay out again.
    FNeedRebuild = true;
    if (FContent)
        FContent->ClearLayout();
    if (FOnChange)
        FOnChange(this);
}

void TMathEquation::PropertiesChanged(TEquationProp AProperty)
{
    if (FContent)
        FContent->PropertyChanged(AProperty);
    if (FOnPropertiesChange)
        FOnPropertiesChange(this, AProperty);
    Invalidate();
}

void TMathEquation::DoPropertyChange(TCustomEquationProperties* /*ASender*/, TEquationProp AProperty)
{
    PropertiesChanged(AProperty);
}

bool TMathEquation::ToggleAtom(TMathAtom* AAtom)
{
    // A null atom or a refused toggle returns false without marking a rebuild; OnChange is not
    // fired either way.
    if (!AAtom || !AAtom->Toggle())
        return false;
    FNeedRebuild = true;
    return true;
}

bool TMathEquation::HitTest(int AX, int AY, TMathAtom*& AAtom) const
{
    // Without content, nothing is hit.
    return FContent && FContent->HitTest(AX, AY, AAtom);
}
