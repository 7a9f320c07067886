#pragma once

#include "equation/foundations/MathAtom.h"

#include <vector>

// Registers the toggle with the atom base.
void RegisterToggleAtom();

// "\toggle ... \endtoggle": alternatives of which one is shown; the reader steps to the next
// one. Questions about the content go to the shown alternative, changes to all of them.
class TMathToggleAtom : public TMathAtom
{
public:
    // The numbered atom property of the stored selection.
    static constexpr int SelectionProperty = 24;

    explicit TMathToggleAtom(TMathAtom* AOwner = nullptr) : TMathAtom(AOwner) {}
    ~TMathToggleAtom() override;

    // The alternatives; a loaded toggle may hold null ones.
    const std::vector<TMathAtom*>& List() const { return FList; }
    int Count() const { return int(FList.size()); }
    // The toggle owns what it is given; null is ignored.
    void AddAtom(TMathAtomPtr AAtom);
    void InsertAtom(int AIndex, TMathAtomPtr AAtom);
    // The alternative handed back ownerless; null for an index outside the list. The
    // current selection stays where it is.
    TMathAtomPtr RemoveAtom(int AIndex);

    // The alternative shown when the equation is opened.
    int Selection() const { return FSelection; }
    // Clamped to the alternatives (-1 when there are none); sets the shown one too.
    void SetSelection(int AValue);
    int CurrentSelection() const { return FCurrentSelection; }
    // The shown alternative; null when the current selection lies outside the list.
    TMathAtom* CurrentAtom() const;

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("tog"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;
    std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override;

    bool HasAlternatives() const override { return Count() > 1; }
    TMathAtomClass GetSideClass(int ASide) const override;
    TMathLimitsPosition GetActualLimits() override;
    TMathLimitsPosition GetOwnLimits() const override;
    void ResetStyle() override;
    bool GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const override;
    bool GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const override;
    bool HasBase() const override { return !FList.empty(); }
    TMathAtom* GetBaseAtom(bool& AOwned) const override;
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    // The stored selection as it comes: neither clamped nor shown until loaded again.
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;
    void InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
    void InitEditInfo(const TEquationLayoutInfo& ALayoutInfo) override;
    void FreeInfos() override;
    void Normalize(bool AFlag) override;
    bool IsOperator() const override;
    void GetAllAtoms(std::vector<TMathAtom*>& AList) const override;
    bool ForEachAtom(const TMathAtomVisitor& AVisitor) override;
    bool ForEachAtomBackward(const TMathAtomVisitor& AVisitor) override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                       int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                       bool AInsideOMathArg) override;
    QString BodyToText() override;

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

    bool HaveChild(TMathChildType AChildType, int AIndex) const override;
    TMathAtom* GetChild(TMathChildType AChildType, int AIndex) const override;
    void AddChild(TMathChildType AChildType, int AIndex, TMathAtomPtr AAtom) override;
    TMathAtomPtr RemoveChild(TMathChildType AChildType, int AIndex) override;
    int GetChildCount(TMathChildType AChildType) const override;

    TMathVariant GetVariant() const override;
    void SetVariant(TMathVariant AVariant) override;
    void TrySetVariant(TMathVariant AVariant, bool ACombine) override;
    void SetAtomSize(TMathSize ASize, const TMathSizeEx& ASizeEx) override;
    void TrySetAtomSize(TMathSize ASize, const TMathSizeEx& ASizeEx) override;
    void SetLineColor(TMathColor AColor) override;
    // Steps to the next alternative, wrapping round; true when there is more than one.
    bool Toggle() override;
    TMathAtomPtr ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom) override;

private:
    void ClearItems();

    std::vector<TMathAtom*> FList;
    int FSelection = 0;
    int FCurrentSelection = 0;
};
