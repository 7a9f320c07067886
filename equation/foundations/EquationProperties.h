#pragma once

#include "core/QZBoundHandler.h"
#include "core/delphi/Persistent.h"
#include "equation/foundations/MathColors.h"
#include "equation/foundations/MathTypes.h"
#include "equation/foundations/TeXSize.h"

#include <QList>
#include <QString>

class TValueReader;
class TValueWriter;

// The properties by number, for the flags of own values and for notifications. The last
// two are the equation component's own display settings, not fields of a property set.
enum TEquationProp : quint8
{
    eqFontname,
    eqFontsize,
    eqTextColor,
    eqHyperlinkColor,
    eqBackground,
    eqEnableBreaks,
    eqAutoBreaks,
    eqBreakAlign,
    eqBreakStyle,
    eqSubtractChars,
    eqSubtractBreakStyle,
    eqBreakChars,
    eqAutoBreakStyles,
    eqAutoWrapType,
    eqBreakIndent,
    eqLineShift,
    eqLineGap,
    eqAlignPointColor,
    eqSpaceDrawStyle,
    eqShowNonPrinting,
    eqNonPrintingSymbols,
    eqStyle,
    eqMaxWidth,
};
using TEquationProps = TQZSet<TEquationProp, 32>;

enum TMathSpaceDrawStyle : quint8
{
    msdsOpenBox,
    msdsArrowBox,
    msdsArrow,
    msdsFixedArrow,
};

enum TMathNonPrintingSymbol : quint8
{
    mpsSpace,
    mpsZeroSpace,
    mpsAlignPoint,
    mpsBreak,
    mpsDisplayBreak,
    mpsSoftBreak,
};
using TMathNonPrintingSymbols = TQZSet<TMathNonPrintingSymbol, 6>;

using TMathFontName = QString;
using TMathCodePoints = QList<char32_t>;

class TCustomEquationProperties;
using TPropertyNotifyEvent =
    TQZBoundHandler<void(TCustomEquationProperties* Sender, TEquationProp AProperty)>;

// The equation-wide display settings every layout and drawing step reads. Getters read
// through Source, so a set that stands behind a shared root reads the root's value for
// each property it does not hold itself.
class TCustomEquationProperties : public delphi::TPersistent
{
public:
    static constexpr quint16 DataVersion = 0x0100;

    // Leaves the face name and the character lists empty; Init sets every default.
    TCustomEquationProperties() = default;
    void Init();
    void Assign(const delphi::TPersistent& Source) override;

    TMathFontName Fontname() const { return Source(eqFontname).FFontname; }
    // Only a face with a MATH table; another name leaves the property as it is.
    virtual void SetFontname(const TMathFontName& AValue);
    int FontsizeDouble() const { return Source(eqFontsize).FFontsizeDouble; }
    // Below 1 counts as 1, so that no font is ever asked for at zero pixels.
    void SetFontsizeDouble(int AValue);
    TMathColor TextColor() const { return Source(eqTextColor).FTextColor; }
    void SetTextColor(TMathColor AValue);
    TMathColor HyperlinkColor() const { return Source(eqHyperlinkColor).FHyperlinkColor; }
    void SetHyperlinkColor(TMathColor AValue);
    TMathColor BackgroundColor() const { return Source(eqBackground).FBackgroundColor; }
    void SetBackgroundColor(TMathColor AValue);
    bool EnableBreaks() const { return Source(eqEnableBreaks).FEnableBreaks; }
    void SetEnableBreaks(bool AValue);
    bool EnableAutoBreaks() const { return Source(eqAutoBreaks).FEnableAutoBreaks; }
    void SetEnableAutoBreaks(bool AValue);
    TAtomAlign BreakAlign() const { return Source(eqBreakAlign).FBreakAlign; }
    void SetBreakAlign(TAtomAlign AValue);
    TLineBreakStyle BreakStyle() const { return Source(eqBreakStyle).FBreakStyle; }
    void SetBreakStyle(TLineBreakStyle AValue);
    TSubtractBreakStyle SubtractBreakStyle() const
    {
        return Source(eqSubtractBreakStyle).FSubtractBreakStyle;
    }
    void SetSubtractBreakStyle(TSubtractBreakStyle AValue);
    TMathCodePoints SubtractChars() const { return Source(eqSubtractChars).FSubtractChars; }
    // Always replaces the list and notifies.
    void SetSubtractChars(const TMathCodePoints& AValue);
    TAutoBreakStyles AutoBreakStyles() const { return Source(eqAutoBreakStyles).FAutoBreakStyles; }
    void SetAutoBreakStyles(TAutoBreakStyles AValue);
    TMathCodePoints BreakChars() const { return Source(eqBreakChars).FBreakChars; }
    // Always replaces the list and notifies.
    void SetBreakChars(const TMathCodePoints& AValue);
    TAutoWrapType AutoWrapType() const { return Source(eqAutoWrapType).FAutoWrapType; }
    void SetAutoWrapType(TAutoWrapType AValue);
    TTeXSize Indent() const { return Source(eqBreakIndent).FIndent; }
    void SetIndent(const TTeXSize& AValue);
    TTeXSize LineShift() const { return Source(eqLineShift).FLineShift; }
    void SetLineShift(const TTeXSize& AValue);
    TTeXSize LineGap() const { return Source(eqLineGap).FLineGap; }
    void SetLineGap(const TTeXSize& AValue);
    TMathColor AlignPointColor() const { return Source(eqAlignPointColor).FAlignPointColor; }
    void SetAlignPointColor(TMathColor AValue);
    TMathSpaceDrawStyle SpaceDrawStyle() const { return Source(eqSpaceDrawStyle).FSpaceDrawStyle; }
    void SetSpaceDrawStyle(TMathSpaceDrawStyle AValue);
    bool ShowNonPrintingSymbols() const { return Source(eqShowNonPrinting).FShowNonPrintingSymbols; }
    void SetShowNonPrintingSymbols(bool AValue);
    TMathNonPrintingSymbols VisibleNonPrintingSymbols() const
    {
        return Source(eqNonPrintingSymbols).FVisibleNonPrintingSymbols;
    }
    void SetVisibleNonPrintingSymbols(TMathNonPrintingSymbols AValue);

    bool IsSubtractChar(char32_t AChar) const
    {
        return Source(eqSubtractChars).FSubtractChars.contains(AChar);
    }
    bool IsBreakChar(char32_t AChar) const { return Source(eqBreakChars).FBreakChars.contains(AChar); }

    virtual quint16 LoadData(TValueReader& AReader) = 0;
    virtual void StoreData(TValueWriter& AWriter) const = 0;
    virtual int SizeOfData() const = 0;

protected:
    // The set a getter reads a property from.
    virtual const TCustomEquationProperties& Source(TEquationProp AProperty) const;
    // Whether a setter stores the value; by default only a different one.
    virtual bool WantsValue(TEquationProp AProperty, bool ADiffers) const;
    virtual void ValueStored(TEquationProp AProperty);
    virtual void Changed(TEquationProp AProperty);

    // The field of one property as the stream holds it.
    void LoadProperty(TValueReader& AReader, TEquationProp AProperty);
    void StoreProperty(TValueWriter& AWriter, TEquationProp AProperty) const;
    int SizeOfProperty(TEquationProp AProperty) const;
    void CopyProperty(const TCustomEquationProperties& ASource, TEquationProp AProperty);

    template <class T> void SetValue(T& AField, const T& AValue, TEquationProp AProperty, bool ADiffers)
    {
        if (!WantsValue(AProperty, ADiffers))
            return;
        AField = AValue;
        ValueStored(AProperty);
        Changed(AProperty);
    }

    TMathFontName FFontname;
    int FFontsizeDouble = 20;
    TMathColor FTextColor = 0x000000;
    TMathColor FHyperlinkColor = 0xFF0000;
    TMathColor FBackgroundColor = clMathNone;
    bool FEnableBreaks = true;
    bool FEnableAutoBreaks = true;
    TAtomAlign FBreakAlign = aaLeft;
    TLineBreakStyle FBreakStyle = lbsBefore;
    TMathCodePoints FSubtractChars;
    TSubtractBreakStyle FSubtractBreakStyle = sbsDuplicate;
    TAutoBreakStyles FAutoBreakStyles{absBreakOnBin, absBreakOnRel};
    TMathCodePoints FBreakChars;
    TAutoWrapType FAutoWrapType = awtSmartIndent;
    TTeXSize FIndent = TTeXSize::GetSize(5, sdEm);
    TTeXSize FLineShift = TTeXSize::GetEntity(1, mcBaseLineHeight);
    TTeXSize FLineGap = TTeXSize::GetSize(0.1, sdEm);
    TMathColor FAlignPointColor = 0x808080;
    TMathSpaceDrawStyle FSpaceDrawStyle = msdsOpenBox;
    bool FShowNonPrintingSymbols = false;
    TMathNonPrintingSymbols FVisibleNonPrintingSymbols = TMathNonPrintingSymbols::FromBits(0x3F);
};

// A shared default that sets reading through it are told about when it changes.
class TRootEquationProperties : public TCustomEquationProperties
{
public:
    TRootEquationProperties();
    QString ClassName() const override { return QStringLiteral("TRootEquationProperties"); }

    void AddOnChangeNotifier(const TPropertyNotifyEvent& AOnChange);
    void RemoveOnChangeNotifier(const TPropertyNotifyEvent& AOnChange);

    // Every property, without flags.
    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

protected:
    void Changed(TEquationProp AProperty) override;

private:
    QList<TPropertyNotifyEvent> FOnChangeNotifiers;
};

// The properties of one equation: each holds an own value (its bit in the flags) or
// reads through the root.
class TEquationProperties : public TCustomEquationProperties
{
public:
    // Without a root every property is an own value with its default.
    explicit TEquationProperties(TRootEquationProperties* ARootProperties = nullptr);
    ~TEquationProperties() override;
    QString ClassName() const override { return QStringLiteral("TEquationProperties"); }

    void Assign(const delphi::TPersistent& Source) override;
    // Copies only the properties the source holds itself; the own flags stay.
    void CopyFrom(const TEquationProperties& ASource);
    void ResetAll() { FProps = TEquationProps(); }
    void ResetProperty(TEquationProp AProp);
    bool IsSetProperty(TEquationProp AProp) const;
    bool IsShowNPSymbol(TMathNonPrintingSymbol ASymbol) const;

    // Any face name, without asking whether the font has a MATH table.
    void SetFontname(const TMathFontName& AValue) override;

    TRootEquationProperties* RootProperties() const { return FRootProperties; }
    // A new root clears every flag; the change handler moves along with the set.
    void SetRootProperties(TRootEquationProperties* ARootProperties);
    const TPropertyNotifyEvent& OnPropertyChange() const { return FOnPropertyChange; }
    void SetOnPropertyChange(const TPropertyNotifyEvent& AHandler);

    TEquationProps Props() const { return FProps; }

    // The flags, then the properties they name; the flags replace the own ones.
    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

protected:
    const TCustomEquationProperties& Source(TEquationProp AProperty) const override;
    bool WantsValue(TEquationProp AProperty, bool ADiffers) const override;
    void ValueStored(TEquationProp AProperty) override;
    void Changed(TEquationProp AProperty) override;

private:
    bool ReadsThroughRoot(TEquationProp AProperty) const;

    TRootEquationProperties* FRootProperties = nullptr;
    TEquationProps FProps;
    TPropertyNotifyEvent FOnPropertyChange;
};
