#pragma once

#include "equation/foundations/MathAtom.h"

#include <array>

// Registers the radical with the atom base.
void RegisterSqrtAtom();

// A radical: the sign grown over its radicand, the vinculum, and an optional degree in the
// sign's notch that two shifts move left and up.
class TMathSqrtAtom : public TMathAtom
{
public:
    // The shifts' integer form counts fifteenths of an em.
    static constexpr int ShiftStepsPerEm = 15;

    explicit TMathSqrtAtom(TMathAtom* AOwner = nullptr);
    ~TMathSqrtAtom() override;

    TMathAtom* Value() const { return FValue; }
    TMathAtom* Degree() const { return FDegree; }
    // Add frees the child in the slot; Replace and RemoveDegree hand it back ownerless.
    void AddValue(TMathAtomPtr AAtom);
    void AddDegree(TMathAtomPtr AAtom);
    TMathAtomPtr ReplaceValue(TMathAtomPtr AAtom);
    TMathAtomPtr ReplaceDegree(TMathAtomPtr AAtom);
    TMathAtomPtr RemoveDegree() { return ReplaceDegree(nullptr); }

    const TTeXSize& LeftShift() const { return FLeftShift; }
    void SetLeftShift(const TTeXSize& AValue) { FLeftShift = AValue; }
    const TTeXSize& UpShift() const { return FUpShift; }
    void SetUpShift(const TTeXSize& AValue) { FUpShift = AValue; }
    // 0 for a default shift, else the shift in fifteenths of an em (an em of 10 points).
    int LeftShiftInt() const;
    void SetLeftShiftInt(int AValue);
    int UpShiftInt() const;
    void SetUpShiftInt(int AValue);
    // A shift that moves something: neither default nor zero.
    static bool IsShiftSet(const TTeXSize& AShift) { return !AShift.IsDefault() && !AShift.IsZero(); }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("sqr"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;
    std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override;

    TMathStyle GetChildStyle(const TMathAtom& AChild) override;
    TMathAtomClass GetSideClass(int /*ASide*/) const override { return macOrd; }
    void ResetStyle() override;
    bool HasBase() const override { return FValue != nullptr; }
    TMathAtom* GetBaseAtom(bool& AOwned) const override;
    bool GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const override;
    bool GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const override;
    // Id 23: both shifts as size records, the left one first.
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;
    void InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
    void InitEditInfo(const TEquationLayoutInfo& ALayoutInfo) override;
    void FreeInfos() override;
    void Normalize(bool AFlag) override;
    void GetAllAtoms(std::vector<TMathAtom*>& AList) const override;
    bool ForEachAtom(const TMathAtomVisitor& AVisitor) override;
    bool ForEachAtomBackward(const TMathAtomVisitor& AVisitor) override;

    bool HaveChild(TMathChildType AChildType, int AIndex) const override;
    TMathAtom* GetChild(TMathChildType AChildType, int AIndex) const override;
    void AddChild(TMathChildType AChildType, int AIndex, TMathAtomPtr AAtom) override;
    TMathAtomPtr RemoveChild(TMathChildType AChildType, int AIndex) override;

    TMathAtomPtr ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom) override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                       int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                       bool AInScript) override;
    QString BodyToText() override;

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

protected:
    std::vector<TMathAtom*> PropertyChildren() const override
    {
        const auto children = Children();
        return std::vector<TMathAtom*>(children.begin(), children.end());
    }

private:
    // The degree first, then the radicand: the order of stops, stream and positions.
    std::array<TMathAtom*, 2> Children() const { return {FDegree, FValue}; }

    TMathAtom* FValue = nullptr;
    TMathAtom* FDegree = nullptr;
    TTeXSize FLeftShift;
    TTeXSize FUpShift;
};
