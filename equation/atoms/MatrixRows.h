#pragma once

#include "equation/foundations/MathAtom.h"
#include "equation/foundations/TeXSize.h"

#include <QByteArray>
#include <memory>
#include <vector>

class TMathMatrixAtom;
class TMathMatrixBaseRowViewInfo;
class TValueReader;
class TValueWriter;

// A one-byte enumeration of a matrix record; a value past ALast is error 36.
quint8 ReadMatrixEnumByte(TValueReader& AReader, quint8 ALast);

// The kind byte of a row entry in the stream.
enum TRowType : quint8
{
    rtLine,
    rtRow,
};

// All properties of one rule, as callers hand them over and as the atom properties carry
// them (22 bytes: style, the 16-byte size record, inherit flag, colour).
struct TMatrixLinePropRecord
{
    static constexpr int Bytes = 22;

    TMatrixLineStyle LineStyle = mlsSolidLine;
    TTeXSize LineThickness = TTeXSize::Default();
    bool ParentLineColor = true;
    TMathColor LineColor = 0;

    QByteArray ToBytes() const;
    // A byte array shorter than the record raises EMathDebugException; a style byte that
    // names no style reads as a solid rule.
    static TMatrixLinePropRecord FromBytes(const QByteArray& ABytes);
};

// Frees a row entry's view info where its class is known.
struct TMathMatrixBaseRowViewInfoDeleter
{
    void operator()(TMathMatrixBaseRowViewInfo* AInfo) const;
};

// One entry of a matrix's row list: a row of cells or a horizontal rule. The extra space
// belongs above the entry.
class TMathMatrixBaseRow
{
public:
    TMathMatrixBaseRow(const TMathMatrixBaseRow&) = delete;
    TMathMatrixBaseRow& operator=(const TMathMatrixBaseRow&) = delete;
    virtual ~TMathMatrixBaseRow();

    TRowType RowType() const { return FRowType; }
    TMathMatrixAtom* Matrix() const { return FMatrix; }
    const TTeXSize& ExtraSpace() const { return FExtraSpace; }
    void SetExtraSpace(const TTeXSize& AValue) { FExtraSpace = AValue; }
    bool IsLine() const { return FRowType == rtLine; }
    bool IsRow() const { return FRowType == rtRow; }
    // The entry's layout, made on first use for its kind.
    TMathMatrixBaseRowViewInfo* ViewInfo() const;
    // Forgets the layout of an entry whose content was replaced.
    void ClearViewInfo() { FViewInfo.reset(); }

    virtual void ResetStyle() = 0;
    virtual void GetAllAtoms(std::vector<TMathAtom*>& /*AList*/) const {}
    virtual bool ForEachAtom(const TMathAtomVisitor& /*AVisitor*/) { return false; }
    virtual bool ForEachAtomBackward(const TMathAtomVisitor& /*AVisitor*/) { return false; }
    virtual void InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) = 0;
    virtual void InitEditInfo(const TEquationLayoutInfo& ALayoutInfo) = 0;
    virtual void FreeInfos() = 0;
    virtual void Normalize(bool /*AOption*/, int /*AColCount*/) {}

    // A source of another kind gives only its extra space.
    virtual void Assign(const TMathMatrixBaseRow& ASource);
    virtual void LoadData(TValueReader& AReader);
    virtual void StoreData(TValueWriter& AWriter) const;
    virtual int SizeOfData() const;

    // The cell slot of AAtom gets ANewAtom; AAtom comes back ownerless, null when absent.
    virtual TMathAtomPtr ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom) = 0;

    // The entry inside the matrix's linear syntax. ANextExtraSpace belongs to the entry below
    // and is written with this entry's row break; AState follows the cells' property changes.
    // AFirstRow and ALastRow mark the first and the last row of cells (a single row is only
    // the first); AMultline applies the shoves of a multline construct.
    virtual QString ToLatex(TLatexCompartibleMode AMode, TMathProperties& AState,
                            const TTeXSize& ANextExtraSpace, bool ALast, bool AFirstRow, bool ALastRow,
                            bool AMultline, QStringList& ADefines, QStringList& APackages) = 0;
    // The cells' plain text; a rule has none.
    virtual QString ToText() { return {}; }

protected:
    TMathMatrixBaseRow(TMathMatrixAtom* AMatrix, TRowType ARowType);

    TRowType FRowType;
    TMathMatrixAtom* FMatrix;
    TTeXSize FExtraSpace = TTeXSize::Default();
    mutable std::unique_ptr<TMathMatrixBaseRowViewInfo, TMathMatrixBaseRowViewInfoDeleter> FViewInfo;
};

using TMathMatrixBaseRowPtr = std::unique_ptr<TMathMatrixBaseRow>;

// A row of cells; cell i stands in content column i. A null cell is an empty one. Every
// cell's owner is the matrix, never the row.
class TMathMatrixRow : public TMathMatrixBaseRow
{
public:
    explicit TMathMatrixRow(TMathMatrixAtom* AMatrix);
    ~TMathMatrixRow() override;

    // Forced on every cell of the row; aaDefault leaves the cells and columns their own.
    TAtomAlign RowAlign() const { return FRowAlign; }
    void SetRowAlign(TAtomAlign AValue) { FRowAlign = AValue; }
    const std::vector<TMathAtomPtr>& Columns() const { return FColumns; }
    int CellCount() const { return int(FColumns.size()); }
    // Null for an empty cell and for an index out of range.
    TMathAtom* Cell(int AIndex) const;

    bool IsEmpty() const { return FColumns.empty(); }
    // Appends the cell, null included, and makes the matrix its owner.
    void AddCell(TMathAtomPtr AAtom);
    bool ContainsCell(const TMathAtom* AAtom) const;
    int IndexOfCell(const TMathAtom* AAtom) const;
    // Restores the inter-atom space across column boundaries that stand without any space.
    void CorrectSpacing();

    void ResetStyle() override;
    void GetAllAtoms(std::vector<TMathAtom*>& AList) const override;
    bool ForEachAtom(const TMathAtomVisitor& AVisitor) override;
    bool ForEachAtomBackward(const TMathAtomVisitor& AVisitor) override;
    void InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
    void InitEditInfo(const TEquationLayoutInfo& ALayoutInfo) override;
    void FreeInfos() override;
    // Non-empty cells and AColCount of them; empty slots become placeholders.
    void Normalize(bool AOption, int AColCount) override;

    void Assign(const TMathMatrixBaseRow& ASource) override;
    void LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

    TMathAtomPtr ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom) override;

    QString ToLatex(TLatexCompartibleMode AMode, TMathProperties& AState, const TTeXSize& ANextExtraSpace,
                    bool ALast, bool AFirstRow, bool ALastRow, bool AMultline, QStringList& ADefines,
                    QStringList& APackages) override;
    QString ToText() override;

private:
    TAtomAlign FRowAlign = aaDefault;
    std::vector<TMathAtomPtr> FColumns;
};

// A horizontal rule in a row position. Its default thickness and inherited colour are the
// matrix's.
class TMathMatrixLine : public TMathMatrixBaseRow
{
public:
    explicit TMathMatrixLine(TMathMatrixAtom* AMatrix);

    TMatrixLineStyle LineType() const { return FLineType; }
    void SetLineType(TMatrixLineStyle AValue) { FLineType = AValue; }
    const TTeXSize& LineThickness() const { return FLineThickness; }
    void SetLineThickness(const TTeXSize& AValue) { FLineThickness = AValue; }
    bool ParentLineColor() const { return FParentLineColor; }
    void SetParentLineColor(bool AValue) { FParentLineColor = AValue; }
    // Used only when ParentLineColor is false.
    TMathColor LineColor() const { return FLineColor; }
    // The colour field alone (SetLineColor is the colour walk, which rules ignore).
    void SetLineColorValue(TMathColor AValue) { FLineColor = AValue; }
    TMatrixLinePropRecord LineProperties() const;
    void SetLineProperties(const TMatrixLinePropRecord& AValue);
    // A thickness of its own or a colour of its own.
    bool HasCustomLineStyle() const;

    void ResetStyle() override {}
    void InitViewInfo(const TEquationLayoutInfo& /*ALayoutInfo*/, const TDrawInfoParams& /*AParams*/) override
    {}
    void InitEditInfo(const TEquationLayoutInfo& /*ALayoutInfo*/) override {}
    void FreeInfos() override {}

    void Assign(const TMathMatrixBaseRow& ASource) override;
    void LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

    TMathAtomPtr ReplaceAtom(TMathAtom* /*AAtom*/, TMathAtomPtr /*ANewAtom*/) override { return nullptr; }

    QString ToLatex(TLatexCompartibleMode AMode, TMathProperties& AState, const TTeXSize& ANextExtraSpace,
                    bool ALast, bool AFirstRow, bool ALastRow, bool AMultline, QStringList& ADefines,
                    QStringList& APackages) override;

private:
    TMatrixLineStyle FLineType = mlsSolidLine;
    TTeXSize FLineThickness = TTeXSize::Default();
    bool FParentLineColor = true;
    TMathColor FLineColor = 0;
};
