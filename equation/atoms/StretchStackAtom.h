#pragma once

#include "equation/foundations/MathAtom.h"

#include <array>

// Registers the stretchy stack with the atom base.
void RegisterStretchStackAtom();

// A horizontally stretchy character, mostly an arrow, grown to the width of the atoms set
// above and below it: "\xrightarrow[under]{over}" and its kin. A relation for spacing.
class TMathStretchStackAtom : public TMathAtom
{
public:
    explicit TMathStretchStackAtom(TMathAtom* AOwner = nullptr, char32_t AStretchChar = 0)
        : TMathAtom(AOwner), FStretchChar(AStretchChar)
    {}
    ~TMathStretchStackAtom() override;

    char32_t StretchChar() const { return FStretchChar; }
    TMathAtom* Over() const { return FOver; }
    TMathAtom* Under() const { return FUnder; }
    // Add frees the child in the slot; Replace and Remove hand it back ownerless.
    void AddOver(TMathAtomPtr AAtom);
    void AddUnder(TMathAtomPtr AAtom);
    TMathAtomPtr ReplaceOver(TMathAtomPtr AAtom);
    TMathAtomPtr ReplaceUnder(TMathAtomPtr AAtom);
    TMathAtomPtr RemoveOver() { return ReplaceOver(nullptr); }
    TMathAtomPtr RemoveUnder() { return ReplaceUnder(nullptr); }
    bool IsOneChild() const { return (FOver != nullptr) != (FUnder != nullptr); }
    // 0 the over atom, 1 the under atom, else null.
    TMathAtom* GetSubAtom(int AIndex) const;

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("sst"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;
    std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override;

    TMathStyle GetChildStyle(const TMathAtom& AChild) override;
    TMathAtomClass GetSideClass(int /*ASide*/) const override { return macRel; }
    void ResetStyle() override;
    bool GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const override;
    bool GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const override;
    // Id 3: the character as four bytes.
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
    // The over atom first, then the under atom: the order of positions, stream and visits.
    std::array<TMathAtom*, 2> Children() const { return {FOver, FUnder}; }

    char32_t FStretchChar = 0;
    TMathAtom* FOver = nullptr;
    TMathAtom* FUnder = nullptr;
};
