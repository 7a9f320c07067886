#pragma once

#include "equation/foundations/MathAtom.h"

#include <span>
#include <vector>

// Registers the atom list with the atom base.
void RegisterAtomList();

// The row of atoms inside every group, script, cell and line. It owns its items in order;
// no item is null and each item's owner is the list.
class TMathAtomList : public TMathAtom
{
public:
    // The atom property that holds the transparent-spacing flag as one byte.
    static constexpr int TransparentSpacingProperty = 15;

    explicit TMathAtomList(TMathAtom* AOwner = nullptr);
    // A new list holding AAtom, which gives the list its own display and link properties.
    static std::unique_ptr<TMathAtomList> CreateFromAtom(TMathAtom* AOwner, TMathAtomPtr AAtom);

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("lst"); }
    void Assign(const TMathAtom& ASource) override;

    const std::vector<TMathAtomPtr>& List() const { return FList; }
    int Count() const { return int(FList.size()); }
    // With transparent spacing a list of several items shows its outer items' classes.
    bool TransparentSpacing() const { return FTransparentSpacing; }
    void SetTransparentSpacing(bool AValue) { FTransparentSpacing = AValue; }

    // Ownership passes to the list; a null atom is ignored. Bad indexes raise EQZException.
    void AddAtom(TMathAtomPtr AAtom);
    void AddAtoms(std::vector<TMathAtomPtr> AAtoms);
    void InsertAtom(int AIndex, TMathAtomPtr AAtom);
    void InsertAtoms(int AIndex, std::vector<TMathAtomPtr> AAtoms);
    // The item handed back ownerless. With AExtractListStyle it takes the list's settings
    // for what it inherits; the alignment passes either way.
    TMathAtomPtr ExtractAtom(int AIndex, bool AExtractListStyle);
    std::vector<TMathAtomPtr> ExtractAllAtoms(bool ANormalize, bool AConvertDelimiters);
    // At most ACount items from AIndex; the list keeps them.
    std::vector<TMathAtom*> GetAtoms(int AIndex, int ACount) const;
    void DeleteAtoms(int AIndex, int ACount);
    std::vector<TMathAtomPtr> RemoveAtoms(int AIndex, int ACount);
    void CopyFromAtom(TMathAtomPtr AAtom);
    // Moves AAtom's own display and link properties to the list; AAtom inherits them again.
    void CopyPropertiesFromAtom(TMathAtom& AAtom);
    void PropagatePropertiesToAtoms(std::span<TMathAtom* const> AAtoms) const;
    // Folds each opening delimiter, its separators and its closing delimiter into a fenced
    // group, inner pairs first.
    void ConvertDelimitersToFenced();

    TMathAtomClass GetSideClass(int ASide) const override;
    TMathLimitsPosition GetActualLimits() override;
    TMathLimitsPosition GetOwnLimits() const override;
    void ResetStyle() override;
    bool IsAtomList() const override { return true; }
    bool GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const override;
    bool GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const override;
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;
    std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override;
    // The items' edit infos first, since the list counts their stops.
    void InitEditInfo(const TEquationLayoutInfo& ALayoutInfo) override;
    void InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
    void FreeInfos() override;
    void Normalize(bool AConvertDelimiters) override;
    bool IsOperator() const override;
    void GetAllAtoms(std::vector<TMathAtom*>& AList) const override;
    bool ForEachAtom(const TMathAtomVisitor& AVisitor) override;
    bool ForEachAtomBackward(const TMathAtomVisitor& AVisitor) override;

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

    // An item's place goes to ANewAtom (a null one removes the item); AAtom is handed back.
    TMathAtomPtr ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom) override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHrefHere) override;
    QString BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                       int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                       bool AInScript) override;
    QString BodyToText() override;

protected:
    std::vector<TMathAtom*> PropertyChildren() const override;

private:
    void CheckIndex(int AIndex, int ALimit) const;
    void CheckRange(int AIndex, int ACount) const;
    TMathAtomPtr TakeItem(int AIndex);
    void PassListStyleTo(TMathAtom& AAtom, bool AExtractListStyle);
    void NormalizeItem(int AIndex, bool AConvertDelimiters);

    bool FTransparentSpacing = false;
    std::vector<TMathAtomPtr> FList;
};
