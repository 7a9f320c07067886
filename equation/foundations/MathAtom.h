#pragma once

#include "core/QZSet.h"
#include "equation/foundations/EquationProperties.h"
#include "equation/foundations/MathColors.h"
#include "equation/foundations/MathEditInfo.h"
#include "equation/foundations/MathProperties.h"
#include "equation/foundations/MathSizes.h"
#include "equation/foundations/MathTypes.h"
#include "equation/foundations/MathViewInfo.h"
#include "equation/foundations/OmmlRunProperties.h"
#include "equation/foundations/TeXSize.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TValueReader;
class TValueWriter;
class TOMMLDocumentWriterHelper;

enum TMathAtomProperty : quint8
{
    mapHyperlink,
    mapTooltip,
    mapTooltipMath,
    mapStatusLine,
};
using TMathAtomProperties = TQZSet<TMathAtomProperty, 8>;

// The slots an atom offers to generic tree editing; the base answers the four scripts.
enum TMathChildType : quint8
{
    mctSuperscript,
    mctSubscript,
    mctPreSuperscript,
    mctPreSubscript,
    mctItem,
    mctDegree,
    mctOver,
    mctUnder,
};

// Where a descendant sits in a composite: an item index and, for cells, a row.
struct TMathChildPos
{
    int Index = -1;
    int Row = -1;
};

class TMathAtom;
using TMathAtomPtr = std::unique_ptr<TMathAtom>;
using TMathAtomVisitor = std::function<bool(TMathAtom&)>;

// A node of an equation's atom tree: the scripts, the display properties an atom sets or
// inherits from its owner, and the link properties. Kinds derive from it.
class TMathAtom
{
public:
    static constexpr quint16 DataVersion = 0x0100;

    explicit TMathAtom(TMathAtom* AOwner = nullptr);
    TMathAtom(const TMathAtom&) = delete;
    TMathAtom& operator=(const TMathAtom&) = delete;
    virtual ~TMathAtom();

    // A new atom of this atom's own kind with default fields.
    virtual TMathAtomPtr NewAtom(TMathAtom* AOwner) const = 0;
    virtual QString GetAtomTag() const = 0;
    virtual quint16 GetDataVersion() const { return DataVersion; }

    // The base data of ASource; kinds copy their own data after it.
    virtual void Assign(const TMathAtom& ASource);
    TMathAtomPtr CloneAtom(const TMathAtom* AAtom);
    void AssignAtom(TMathAtom*& ADstAtom, const TMathAtom* ASrcAtom);

    virtual bool NeedsSplit() const { return false; }
    virtual TMathAtomPtr SplitToList(TMathAtom* /*AOwner*/) const { return nullptr; }
    virtual std::vector<TMathAtomPtr> SplitToAtoms() const { return {}; }
    virtual bool HasAlternatives() const { return false; }

    virtual TMathStyle GetActualStyle();
    virtual TMathStyle GetChildStyle(const TMathAtom& AChild);
    virtual TMathColor GetActualColor() const;
    virtual TMathColor GetActualBackground(bool& ANone) const;
    // The spacing class the atom shows: 0 the whole atom, 1 its left, 2 its right edge.
    virtual TMathAtomClass GetSideClass(int ASide) const = 0;
    virtual TMathLimitsPosition GetActualLimits();
    virtual TMathLimitsPosition GetOwnLimits() const;
    virtual TAtomAlign GetActualAlign() const;
    virtual void ResetStyle();

    virtual bool IsLargeOperator() const { return false; }
    virtual bool IsToken() const { return false; }
    virtual bool IsPlainChar() const { return false; }
    virtual bool IsPlaceholder() const { return false; }
    virtual bool IsAtomList() const { return false; }
    virtual QString GetStringValue() const { return {}; }
    virtual void SetStringValue(const QString& /*AText*/) {}
    virtual bool GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const;
    virtual bool GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const;
    virtual char32_t GetCodePoint() const { return 0; }
    virtual bool HasBase() const { return false; }
    // AOwned false: the caller frees the atom it gets.
    virtual TMathAtom* GetBaseAtom(bool& AOwned) const;

    // A display or link property as bytes (index 0-9); AParent tells whether it is inherited.
    virtual QByteArray GetCommonProperty(int AIndex, bool& AParent) const;
    // AFlags bit 1: the parent flag is taken from AParent; bit 2: the value from ABytes.
    virtual void SetCommonProperty(int AIndex, bool AParent, int AFlags, const QByteArray& ABytes);
    virtual bool CanSetAtomProperty(int AIndex) const;
    virtual void GetAtomProperty(int AIndex, QByteArray& ABytes) const;
    virtual void SetAtomProperty(int AIndex, const QByteArray& ABytes);

    virtual void Normalize(bool AFlag);
    virtual bool GetForcedBreak(bool ADisplay, TLineBreakStyle& ABreakStyle, int& AAlignAt) const;
    virtual bool GetBreakOpportunity(const TCustomEquationProperties& AProperties,
                                     TLineBreakStyle& ABreakStyle) const;
    virtual bool IsOperator() const { return false; }
    virtual void GetAllAtoms(std::vector<TMathAtom*>& AList) const;
    virtual bool ForEachAtom(const TMathAtomVisitor& AVisitor);
    virtual bool ForEachAtomBackward(const TMathAtomVisitor& AVisitor);

    virtual quint16 LoadData(TValueReader& AReader);
    virtual void StoreData(TValueWriter& AWriter) const;
    virtual int SizeOfData() const;

    virtual bool HaveChild(TMathChildType AChildType, int AIndex) const;
    virtual TMathAtom* GetChild(TMathChildType AChildType, int AIndex) const;
    virtual void AddChild(TMathChildType AChildType, int AIndex, TMathAtomPtr AAtom);
    virtual TMathAtomPtr RemoveChild(TMathChildType AChildType, int AIndex);
    virtual int GetChildCount(TMathChildType AChildType) const;

    virtual TMathVariant GetVariant() const { return mvDefault; }
    virtual TMathVariant GetDefVariant() const { return mvNormal; }
    virtual void SetVariant(TMathVariant AVariant);
    virtual void TrySetVariant(TMathVariant AVariant, bool ACombine);
    virtual void SetStretchDelimiter(TDelimiterClass ADelimiterClass) { FDelimiterClass = ADelimiterClass; }
    virtual void SetMatchDelimiter(TDelimiterClass ADelimiterClass) { FDelimiterClass = ADelimiterClass; }
    virtual void SetCustomSizeDelimiter(TOperatorSize ACustomSize, const TTeXSize& ACustomSizeEx,
                                        TDelimiterClass ADelimiterClass);
    virtual void SetBreakProp(TLineBreakType /*ABreakType*/, TLineBreakStyle /*ABreakStyle*/,
                              int /*ABreakAlignAt*/)
    {}
    virtual void SetAtomSize(TMathSize ASize, const TMathSizeEx& ASizeEx);
    virtual void TrySetAtomSize(TMathSize ASize, const TMathSizeEx& ASizeEx);
    virtual void SetStretch(TMathStretchType /*AValue*/) {}
    virtual void SetLineColor(TMathColor AColor);
    virtual bool GetLineColorAsTextColor() const { return true; }
    virtual TMathColor GetLineColor() const { return 0; }
    virtual bool Toggle() { return false; }
    // The script slot that holds AAtom gets ANewAtom; AAtom is handed back to the caller.
    virtual TMathAtomPtr ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom);
    virtual bool IsConvertLatex() const { return false; }

    // Writers: a kind writes its body, the base the scripts, links and property changes around it.
    virtual QString BodyToLatex(bool /*ANeedGroupBraces*/, TLatexCompartibleMode /*AMode*/,
                                QStringList& /*ADefines*/, QStringList& /*APackages*/)
    {
        return {};
    }
    // AHref: the body carries the atom's hyperlink itself.
    virtual QString BodyToMathML(bool /*ANeedGroupInRow*/, bool /*AOfficeStyle*/, bool /*AHref*/)
    {
        return {};
    }
    virtual QString BodyToText() { return {}; }
    // A plain run of the token text; AInScript leaves out the word run properties.
    virtual QString BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                               int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                               bool AInScript);
    virtual void GetOMMLRunProperties(TOMMLRunProperties& AProps);
    virtual bool IsPlainRunItem() const { return false; }
    virtual bool IsForcedLineBreak(int& AAlignAt) const
    {
        AAlignAt = 0;
        return false;
    }
    virtual bool IsAlignmentPoint() const { return false; }
    virtual QString GetTokenText() const { return {}; }
    virtual TOMMLDelimiter GetOwnDelimiterClass() const { return odNone; }
    virtual QString ToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                            QStringList& APackages);
    virtual QString ToMathML(bool ANeedGroupInRow, bool AOfficeStyle);
    // Whether ToMathML sets the scripts under and over the body rather than beside it.
    virtual bool MathMLLimitsOver() { return GetOwnLimits() == mlpOver; }
    virtual QString ToOMML(TOMMLDocumentWriterHelper* AHelper, bool AInsideOMathArg, bool ATopAtom,
                           const QString& ADefaultFontname, int AFontsizeDouble);
    virtual QString ToText();
    // The LaTeX frame for an item of a row: the body always braced, no outer braces.
    QString GetLatexWithScripts(TLatexCompartibleMode AMode, QStringList& ADefines, QStringList& APackages);
    // The commands that switch AState to this atom's properties; AState follows.
    QString GetLatexPropertyChanges(TLatexCompartibleMode AMode, QStringList& ADefines,
                                    TMathProperties& AState, QStringList& APackages);
    QString GetDelimiterClassLatex(bool AAddBlank) const;
    // Closes and opens mstyle elements for the properties that differ from AState; AOpenStyles
    // holds the element open per property, and reopens in key order.
    QString GetMathMLPropertyChanges(TMathProperties& AState,
                                     std::map<TMathPropertiesType, QString>& AOpenStyles);
    QString GetMathMLHref() const;
    QString WrapOMMLHyperlink(TOMMLDocumentWriterHelper* AHelper, const QString& AText);

    // Scripts. Add frees the atom in the slot, Replace and Remove hand it back ownerless.
    TMathAtom* Owner() const { return FOwner; }
    TMathAtom* Superscript() const { return FSuperscript; }
    TMathAtom* Subscript() const { return FSubscript; }
    TMathAtom* PreSuperscript() const { return FPreSuperscript; }
    TMathAtom* PreSubscript() const { return FPreSubscript; }
    void AddSuperscript(TMathAtomPtr AAtom) { PutChild(FSuperscript, std::move(AAtom)); }
    void AddSubscript(TMathAtomPtr AAtom) { PutChild(FSubscript, std::move(AAtom)); }
    void AddPreSuperscript(TMathAtomPtr AAtom) { PutChild(FPreSuperscript, std::move(AAtom)); }
    void AddPreSubscript(TMathAtomPtr AAtom) { PutChild(FPreSubscript, std::move(AAtom)); }
    TMathAtomPtr ReplaceSuperscript(TMathAtomPtr AAtom) { return SwapChild(FSuperscript, std::move(AAtom)); }
    TMathAtomPtr ReplaceSubscript(TMathAtomPtr AAtom) { return SwapChild(FSubscript, std::move(AAtom)); }
    TMathAtomPtr ReplacePreSuperscript(TMathAtomPtr AAtom)
    {
        return SwapChild(FPreSuperscript, std::move(AAtom));
    }
    TMathAtomPtr ReplacePreSubscript(TMathAtomPtr AAtom)
    {
        return SwapChild(FPreSubscript, std::move(AAtom));
    }
    TMathAtomPtr RemoveSuperscript() { return SwapChild(FSuperscript, nullptr); }
    TMathAtomPtr RemoveSubscript() { return SwapChild(FSubscript, nullptr); }
    TMathAtomPtr RemovePreSuperscript() { return SwapChild(FPreSuperscript, nullptr); }
    TMathAtomPtr RemovePreSubscript() { return SwapChild(FPreSubscript, nullptr); }
    void ClearScripts();
    void SwapScripts();
    void SetScriptsFrom(TMathAtom& AAtom);
    bool HaveScripts() const { return HavePostScripts() || HavePreScripts(); }
    bool HavePostScripts() const { return FSuperscript || FSubscript; }
    bool HavePreScripts() const { return FPreSuperscript || FPreSubscript; }
    int CountScripts() const;

    // Plain properties.
    bool AlignScripts() const { return FAlignScripts; }
    void SetAlignScripts(bool AValue) { FAlignScripts = AValue; }
    bool SamePreAlign() const { return FSamePreAlign; }
    void SetSamePreAlign(bool AValue) { FSamePreAlign = AValue; }
    TMathLimitsPosition Limits() const { return FLimits; }
    void SetLimits(TMathLimitsPosition AValue) { FLimits = AValue; }
    bool ParentStyle() const { return FParentStyle; }
    void SetParentStyle(bool AValue) { FParentStyle = AValue; }
    TMathStyle Style() const { return FStyle; }
    void SetStyle(TMathStyle AValue) { FStyle = AValue; }
    bool ParentAlign() const { return FParentAlign; }
    void SetParentAlign(bool AValue) { FParentAlign = AValue; }
    TAtomAlign Align() const { return FAlign; }
    void SetAlign(TAtomAlign AValue) { FAlign = AValue; }
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool AValue) { FParentColor = AValue; }
    TMathColor Color() const { return FColor; }
    void SetColor(TMathColor AValue) { FColor = AValue; }
    bool ParentHyperlinkColor() const { return FParentHyperlinkColor; }
    void SetParentHyperlinkColor(bool AValue) { FParentHyperlinkColor = AValue; }
    TMathColor HyperlinkColor() const { return FHyperlinkColor; }
    void SetHyperlinkColor(TMathColor AValue) { FHyperlinkColor = AValue; }
    // The hyperlink colour pair on an atom that is itself a link, else the text colour pair.
    bool ParentColorEx() const;
    void SetParentColorEx(bool AValue);
    TMathColor ColorEx() const;
    void SetColorEx(TMathColor AValue);
    bool ParentBackground() const { return FParentBackground; }
    void SetParentBackground(bool AValue) { FParentBackground = AValue; }
    TMathColor Background() const { return FBackground; }
    void SetBackground(TMathColor AValue) { FBackground = AValue; }
    bool ParentFontname() const { return FParentFontname; }
    void SetParentFontname(bool AValue) { FParentFontname = AValue; }
    const TMathFontName& Fontname() const { return FFontname; }
    void SetFontname(const TMathFontName& AFontname);
    TMathFontName GetFontname(const TMathFontName& ADefaultFontname) const;
    TDelimiterClass DelimiterClass() const { return FDelimiterClass; }
    bool DefaultSize() const { return FDefaultSize; }
    void SetDefaultSize(bool AValue) { FDefaultSize = AValue; }
    TMathSize AtomSize() const { return FAtomSize; }
    const TMathSizeEx& AtomSizeEx() const { return FAtomSizeEx; }
    TMathSize GetAtomSize() const { return FDefaultSize ? msNormal : FAtomSize; }
    TMathSizeEx GetAtomSizeEx() const;

    // Link properties.
    TMathAtomProperties Properties() const { return FProperties; }
    const QString& Hyperlink() const { return FHyperlink; }
    void SetHyperlink(const QString& AText);
    const QString& Tooltip() const { return FTooltip; }
    void SetTooltip(const QString& AText);
    TMathAtom* TooltipMath() const { return FTooltipMath; }
    // Owns AAtom; its owner is left as it is.
    void AddTooltipMath(TMathAtomPtr AAtom);
    void AddTooltipMathEx(TMathAtomPtr AAtom);
    const QString& StatusLine() const { return FStatusLine; }
    void SetStatusLine(const QString& AText);
    bool IsHyperlink(QString& AHyperlink) const;
    bool IsTooltip(QString& ATooltip, TMathAtom*& ATooltipMath) const;
    bool IsStatusLine(QString& AStatusLine) const;
    TMathAtom* GetTopToggle();

    // Tree queries.
    bool IsOwner(const TMathAtom* AAtom) const;
    bool IsInList() const;
    std::vector<TMathAtom*> GetOwners();
    bool IsInMatrix() const;
    bool GetMatrixShowPlaceholders(bool& AValue) const;
    void PassPropertiesTo(TMathAtom& AAtom) const;
    TMathAtomPtr NormalizeChild(TMathAtomPtr AChild, bool AFlag);
    TMathAtomPtr NormalizeRequiredChild(TMathAtomPtr AChild, bool AFlag);

    // Run properties of an OMML reader: the variant of a script and style pair, and a
    // style step against the owner (0 inherits again).
    void SetOMMLScriptStyle(TOMMLSciptType AScriptType, TOMMLStyleType AStyleType);
    void SetOMMLStyleDifference(int AStyleChange, bool AIsDisplayStyle);

    // Sets the back link only; the caller keeps the ownership it has.
    void SetOwner(TMathAtom* AOwner) { FOwner = AOwner; }

    // View infos: the layout object each atom of a layout pass owns, made by its kind.
    virtual std::unique_ptr<TCustomMathViewInfo> CreateViewInfo();
    // Creates the view info when missing and prepares it, then the scripts'.
    virtual void InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams);
    virtual void FreeInfos();
    TCustomMathViewInfo* ViewInfo() const { return FViewInfo.get(); }

private:
    std::unique_ptr<TCustomMathViewInfo> FViewInfo;

    // Edit infos: the caret-stop object, built only by a layout pass that has edit properties.
public:
    virtual std::unique_ptr<TCustomMathEditInfo> CreateEditInfo();
    // The scripts first, then creates the edit info when missing and counts its stops.
    virtual void InitEditInfo(const TEquationLayoutInfo& ALayoutInfo);
    TCustomMathEditInfo* EditInfo() const { return FEditInfo.get(); }

private:
    std::unique_ptr<TCustomMathEditInfo> FEditInfo;

protected:
    // The atom's own children that a variant, size or line colour change reaches after its
    // scripts, in the order they get it; null entries are skipped.
    virtual std::vector<TMathAtom*> PropertyChildren() const { return {}; }

    // The owner's colour for this atom as the colour walk gives it.
    TMathColor InheritedColor(bool ALink) const;
    TMathColor ActualColorFrom(const TMathAtom* AAtom, bool ALink) const;

    TMathAtom* FOwner = nullptr;
    TMathAtom* FSuperscript = nullptr;
    TMathAtom* FSubscript = nullptr;
    TMathAtom* FPreSuperscript = nullptr;
    TMathAtom* FPreSubscript = nullptr;
    bool FAlignScripts = false;
    bool FSamePreAlign = true;
    bool FParentStyle = true;
    bool FStyleSet = false;
    TMathStyle FStyle = msDisplayStyle;
    bool FParentAlign = true;
    TAtomAlign FAlign = aaDefault;
    TMathLimitsPosition FLimits = mlpDefault;
    bool FParentColor = true;
    TMathColor FColor = 0;
    bool FParentHyperlinkColor = true;
    TMathColor FHyperlinkColor = 0xFF0000;
    bool FParentBackground = true;
    TMathColor FBackground = clMathNone;
    bool FParentFontname = true;
    TMathFontName FFontname;
    TDelimiterClass FDelimiterClass = dcNotDefine;
    bool FDefaultSize = true;
    TMathSize FAtomSize = msNormal;
    TMathSizeEx FAtomSizeEx{1.0, sdEm};
    TMathAtomProperties FProperties;
    QString FHyperlink;
    QString FTooltip;
    TMathAtom* FTooltipMath = nullptr;
    QString FStatusLine;

    // An owned child slot: PutChild frees what the slot held and adopts AAtom; SwapChild hands
    // the old child back ownerless. Scripts and the children of every kind use them.
    void PutChild(TMathAtom*& ASlot, TMathAtomPtr AAtom);
    TMathAtomPtr SwapChild(TMathAtom*& ASlot, TMathAtomPtr AAtom);

private:
    void PassPropertyChange(const std::function<void(TMathAtom&)>& AChange);
    TMathAtom** ScriptSlot(TMathChildType AChildType);
};
