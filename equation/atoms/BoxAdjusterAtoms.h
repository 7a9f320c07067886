/*
 * Declares the box adjuster atoms, each a TMathBaseAtom subclass that wraps its base and adds a
 * few settings. Every class pairs its settings with plain getters and setters and overrides the
 * LaTeX, MathML and OMML body writers. All but VCenter also add a property index and persisted
 * data. Every class but the special class atom creates its own view info; the special class atom
 * changes only spacing class, limits and operator status. Each constructor takes an optional owner
 * and starting values for the settings.
 */
#pragma once

#include "equation/atoms/BaseAtom.h"
#include "equation/foundations/TeXSize.h"

// Registers the eight box adjusters with the atom base.
void RegisterBoxAdjusterAtoms();

// The box adjusters change how their base counts in the layout and draw nothing of their
// own: a spacing class, an invisible box, zeroed height or depth, a box centred on the axis,
// a zero-width overlap, a raised or lowered box, a moved box and a freely resized box.

// "\mathop" and its kin: the base spaced as the given class.
class TMathSpecialClassAtom : public TMathBaseAtom
{
public:
    // With no arguments this gives an ownerless atom of ordinary class, as the registered factory
    // creates it.
    explicit TMathSpecialClassAtom(TMathAtom* AOwner = nullptr, TMathAtomClass AAtomClass = macOrd)
        : TMathBaseAtom(AOwner), FAtomClass(AAtomClass)
    {}

    // The class reported for both sides of the atom.
    TMathAtomClass AtomClass() const { return FAtomClass; }
    void SetAtomClass(TMathAtomClass AValue) { FAtomClass = AValue; }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    // The tag scl names this kind; every adjuster has its own three-letter tag.
    QString GetAtomTag() const override { return QStringLiteral("scl"); }
    void Assign(const TMathAtom& ASource) override;

    // Both sides report the set class, so spacing on either side follows FAtomClass instead of the
    // base's own class.
    TMathAtomClass GetSideClass(int /*ASide*/) const override { return FAtomClass; }
    // Resolves limits from the class, the explicit setting and the current style.
    TMathLimitsPosition GetActualLimits() override;
    // Like GetActualLimits but without the style, so a default setting means over.
    TMathLimitsPosition GetOwnLimits() const override;
    // Counts the binary and relation classes as operators too, but only when a base exists.
    bool IsOperator() const override;
    // Accepts the special class index as well as every index the base accepts.
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                       int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                       bool AInScript) override;

    // Reads the class byte after the base data.
    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

private:
    // Starts as ordinary; set through the constructor, SetAtomClass, the property or loading.
    TMathAtomClass FAtomClass = macOrd;
};

// "\phantom" and its kin: the base's box, with the listed dimensions zero, and nothing drawn.
class TMathPhantomAtom : public TMathBaseAtom
{
public:
    // The types default to an empty set.
    explicit TMathPhantomAtom(TMathAtom* AOwner = nullptr, TPhantomTypes APhantomTypes = {})
        : TMathBaseAtom(AOwner), FPhantomTypes(APhantomTypes)
    {}

    TPhantomTypes PhantomTypes() const { return FPhantomTypes; }
    void SetPhantomTypes(TPhantomTypes AValue) { FPhantomTypes = AValue; }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("pht"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

    // Spacing sees an ordinary atom on both sides, whatever the base is.
    TMathAtomClass GetSideClass(int /*ASide*/) const override { return macOrd; }
    // Accepts the phantom index as well as the base's indices.
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                       int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                       bool AInScript) override;

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

private:
    // A bit set of which only the low three bits survive loading and the property setter.
    TPhantomTypes FPhantomTypes;
};

// "\smash": the base drawn with its height, its depth or both counted as zero.
class TMathSmashAtom : public TMathBaseAtom
{
public:
    // Defaults to stFull.
    explicit TMathSmashAtom(TMathAtom* AOwner = nullptr, TSmashType ASmashType = stFull)
        : TMathBaseAtom(AOwner), FSmashType(ASmashType)
    {}

    TSmashType SmashType() const { return FSmashType; }
    void SetSmashType(TSmashType AValue) { FSmashType = AValue; }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("smh"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

    // Spacing sees an ordinary atom on both sides.
    TMathAtomClass GetSideClass(int /*ASide*/) const override { return macOrd; }
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                       int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                       bool AInScript) override;

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

private:
    // Stored and exchanged as a single byte.
    TSmashType FSmashType = stFull;
};

// "\vcenter": the base's total height centred on the math axis.
class TMathVCenterAtom : public TMathBaseAtom
{
public:
    // Takes only an owner, as it has no settings.
    explicit TMathVCenterAtom(TMathAtom* AOwner = nullptr) : TMathBaseAtom(AOwner) {}

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("vct"); }
    // Its view info does the centring; every other behaviour comes from the base class.
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                       int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                       bool AInScript) override;
};

// "\rlap", "\clap", "\llap": the base over a zero-width point, to its right, centred or to its left.
class TMathOverlapAtom : public TMathBaseAtom
{
public:
    // Defaults to otRight.
    explicit TMathOverlapAtom(TMathAtom* AOwner = nullptr, TOverlapType AOverlapType = otRight)
        : TMathBaseAtom(AOwner), FOverlapType(AOverlapType)
    {}

    TOverlapType OverlapType() const { return FOverlapType; }
    void SetOverlapType(TOverlapType AValue) { FOverlapType = AValue; }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("ovl"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

    // Spacing sees an ordinary atom on both sides.
    TMathAtomClass GetSideClass(int /*ASide*/) const override { return macOrd; }
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                       int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                       bool AInScript) override;

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

private:
    // Stored and exchanged as a single byte.
    TOverlapType FOverlapType = otRight;
};

// "\raise" and "\lower": the base and its box shifted up or down together.
class TMathRaiseLowerAtom : public TMathBaseAtom
{
public:
    // By default the atom raises by a default-constructed size.
    explicit TMathRaiseLowerAtom(TMathAtom* AOwner = nullptr, TShiftType AShiftType = stRaise,
                                 const TTeXSize& AShift = TTeXSize())
        : TMathBaseAtom(AOwner), FShift(AShift), FShiftType(AShiftType)
    {}

    // The shift size goes with FShiftType; the two are always copied, stored and exchanged
    // together.
    const TTeXSize& Shift() const { return FShift; }
    void SetShift(const TTeXSize& AValue) { FShift = AValue; }
    TShiftType ShiftType() const { return FShiftType; }
    void SetShiftType(TShiftType AValue) { FShiftType = AValue; }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("rla"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

    // Accepts the raise and lower index as well as the base's indices.
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                       int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                       bool AInScript) override;

    // Reads the type byte, then the size.
    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

private:
    // The size is declared before the type, matching the constructor's initializer order.
    TTeXSize FShift;
    TShiftType FShiftType = stRaise;
};

// "\moveright" and its kin: the base drawn shifted while its box stays where it was.
class TMathMoveCommandAtom : public TMathBaseAtom
{
public:
    // Unlike raise and lower, the default size is TTeXSize::Default() and the default type is
    // mtLeft.
    explicit TMathMoveCommandAtom(TMathAtom* AOwner = nullptr, TMoveType AMoveType = mtLeft,
                                  const TTeXSize& AMoveSize = TTeXSize::Default())
        : TMathBaseAtom(AOwner), FMoveSize(AMoveSize), FMoveType(AMoveType)
    {}

    // The move size goes with FMoveType; the two are always copied, stored and exchanged together.
    const TTeXSize& MoveSize() const { return FMoveSize; }
    void SetMoveSize(const TTeXSize& AValue) { FMoveSize = AValue; }
    TMoveType MoveType() const { return FMoveType; }
    void SetMoveType(TMoveType AValue) { FMoveType = AValue; }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("mov"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

    // Accepts the move index as well as the base's indices.
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                       int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                       bool AInScript) override;

    // Reads the type byte, then the size.
    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

private:
    // Declared before the type, matching the constructor's initializer order.
    TTeXSize FMoveSize;
    TMoveType FMoveType = mtLeft;
};

// "\paddedbox": the base in a box of its own width, height and depth, shifted inside it.
// A default size keeps the base's measure.
class TMathResizeBoxAtom : public TMathBaseAtom
{
public:
    // All five sizes start default-constructed.
    explicit TMathResizeBoxAtom(TMathAtom* AOwner = nullptr) : TMathBaseAtom(AOwner) {}
    // The sizes are given in the same order that storage and the property payload use.
    TMathResizeBoxAtom(TMathAtom* AOwner, const TTeXSize& AWidth, const TTeXSize& AHeight,
                       const TTeXSize& ADepth, const TTeXSize& ALSpace, const TTeXSize& AVOffset)
        : TMathBaseAtom(AOwner), FWidth(AWidth), FHeight(AHeight), FDepth(ADepth), FLSpace(ALSpace),
          FVOffset(AVOffset)
    {}

    const TTeXSize& Width() const { return FWidth; }
    void SetWidth(const TTeXSize& AValue) { FWidth = AValue; }
    const TTeXSize& Height() const { return FHeight; }
    void SetHeight(const TTeXSize& AValue) { FHeight = AValue; }
    const TTeXSize& Depth() const { return FDepth; }
    void SetDepth(const TTeXSize& AValue) { FDepth = AValue; }
    const TTeXSize& LSpace() const { return FLSpace; }
    void SetLSpace(const TTeXSize& AValue) { FLSpace = AValue; }
    const TTeXSize& VOffset() const { return FVOffset; }
    void SetVOffset(const TTeXSize& AValue) { FVOffset = AValue; }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("rbx"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

    // Accepts the resize index as well as the base's indices.
    bool CanSetAtomProperty(int AIndex) const override;
    // The payload is the five size records in field order.
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                       int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                       bool AInScript) override;

    // Reads the five sizes in field order after the base data.
    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

private:
    // The fields are listed in the order every copy, store, load and property loop walks them:
    // width, height, depth, left space, vertical offset.
    TTeXSize FWidth;
    TTeXSize FHeight;
    TTeXSize FDepth;
    // The space left of the base inside the resized box.
    TTeXSize FLSpace;
    // The vertical shift of the base inside the resized box.
    TTeXSize FVOffset;
};
