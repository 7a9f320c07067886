#pragma once

#include "equation/atoms/MatrixRows.h"
#include "equation/foundations/MathTypes.h"
#include "equation/foundations/TeXSize.h"

#include <memory>
#include <vector>

class TColumnViewInfo;
class TMathMatrixAtom;
class TValueReader;
class TValueWriter;

// Frees a column definition's view info where its class is known.
struct TColumnViewInfoDeleter
{
    void operator()(TColumnViewInfo* AInfo) const;
};

// One entry of a matrix's column definitions: a content column with its alignment, or a
// vertical rule between columns.
class TColumnDef
{
public:
    // A content column, generated (not defined), aaDefault, number -1.
    explicit TColumnDef(TMathMatrixAtom* AMatrix);
    TColumnDef(const TColumnDef&) = delete;
    TColumnDef& operator=(const TColumnDef&) = delete;
    ~TColumnDef();

    static std::unique_ptr<TColumnDef> CreateColumn(TMathMatrixAtom* AMatrix, TAtomAlign AAlign, int AIndex,
                                                    bool ADefined);
    // A rule is always defined and has the number -1.
    static std::unique_ptr<TColumnDef> CreateLine(TMathMatrixAtom* AMatrix, TMatrixLineStyle ALineStyle);
    static std::unique_ptr<TColumnDef> Clone(TMathMatrixAtom* AOwner, const TColumnDef& ASource);
    void Assign(const TColumnDef& ASource);

    TMathMatrixAtom* Matrix() const { return FMatrix; }
    bool IsLine() const { return FIsLine; }
    // Given by a column template, a MathML attribute or editing, not generated.
    bool Defined() const { return FDefined; }
    void SetDefined(bool AValue) { FDefined = AValue; }
    // aaDefault: the matrix's DefAlign.
    TAtomAlign Align() const { return FAlign; }
    void SetAlign(TAtomAlign AValue) { FAlign = AValue; }
    // The content column's number among the content columns; -1 for a rule.
    int Index() const { return FIndex; }
    void SetIndex(int AValue) { FIndex = AValue; }
    TMatrixLineStyle LineStyle() const { return FLineStyle; }
    void SetLineStyle(TMatrixLineStyle AValue) { FLineStyle = AValue; }
    // Default: the matrix's LineThickness.
    const TTeXSize& LineThickness() const { return FLineThickness; }
    void SetLineThickness(const TTeXSize& AValue) { FLineThickness = AValue; }
    bool ParentLineColor() const { return FParentLineColor; }
    void SetParentLineColor(bool AValue) { FParentLineColor = AValue; }
    TMathColor LineColor() const { return FLineColor; }
    void SetLineColor(TMathColor AValue) { FLineColor = AValue; }
    TMatrixLinePropRecord LineProperties() const;
    void SetLineProperties(const TMatrixLinePropRecord& AValue);
    // A rule with a thickness of its own or a colour of its own.
    bool HasCustomLineStyle() const;
    // The definition's layout, made on first use.
    TColumnViewInfo* ViewInfo() const;
    // Forgets the layout of a definition whose content was replaced.
    void ClearViewInfo() { FViewInfo.reset(); }
    // The definition's letter in a column template of the flavour AMode.
    QString GetSpecChar(TLatexCompartibleMode AMode) const;

    void LoadData(TValueReader& AReader);
    void StoreData(TValueWriter& AWriter) const;
    int SizeOfData() const;

private:
    TMathMatrixAtom* FMatrix;
    bool FIsLine = false;
    bool FDefined = false;
    TAtomAlign FAlign = aaDefault;
    int FIndex = -1;
    TMatrixLineStyle FLineStyle = mlsNoLine;
    TTeXSize FLineThickness = TTeXSize::Default();
    bool FParentLineColor = true;
    TMathColor FLineColor = 0;
    mutable std::unique_ptr<TColumnViewInfo, TColumnViewInfoDeleter> FViewInfo;
};

// The column definitions in display order, content columns and rules interleaved from left
// to right. UpdateIndexes numbers the content columns 0, 1, ... in list order.
class TMathMatrixColumns
{
public:
    explicit TMathMatrixColumns(TMathMatrixAtom* AMatrix);
    TMathMatrixColumns(const TMathMatrixColumns&) = delete;
    TMathMatrixColumns& operator=(const TMathMatrixColumns&) = delete;

    void Assign(const TMathMatrixColumns& ASource);
    // Replaces the definitions; a count the bytes left cannot hold is error 36.
    void LoadData(TValueReader& AReader);
    void StoreData(TValueWriter& AWriter) const;
    int SizeOfData() const;

    const std::vector<std::unique_ptr<TColumnDef>>& List() const { return FList; }
    // Definitions, rules included.
    int Count() const { return int(FList.size()); }
    // Null out of range.
    TColumnDef* Item(int AIndex) const;
    // Out of range does nothing. Neither renumbers.
    void Delete(int AIndex);
    void Clear();
    // The number of content columns.
    int ColumnsCount() const { return FColumnsCount; }

    // A content column numbered ColumnsCount.
    TColumnDef* AddColumnDef(TAtomAlign AAlign, bool ADefined);
    TColumnDef* AddColumnLine(TMatrixLineStyle ALineStyle);
    // Inserts a rule at AIndex + 1 (clamped to the list); -1 puts it first.
    TColumnDef* AddColumnLineAfter(int AIndex, TMatrixLineStyle ALineStyle);
    // AColCount generated content columns, only while the list is empty.
    void GenerateColumns(TAtomAlign AAlign, int AColCount);
    // The content column's own alignment, else the matrix's DefAlign.
    TAtomAlign GetColumnAlign(int AColumn) const;
    // The AIndex-th rule counting rules only; AColor clMathDefault inherits the colour.
    void SetColumnLineStyle(int AIndex, TMathColor AColor, const TTeXSize& AThickness);
    int GetLinesCount() const;
    bool IsLines() const { return GetLinesCount() > 0; }
    // The list position of content column AColumn; -1 when there is none.
    int GetDefIndex(int AColumn) const;
    // The native commands of the rules with a colour or a thickness of their own.
    QString ColumnLinesToLatex(QStringList& ADefines) const;
    void UpdateIndexes();
    // Exactly AColCount content columns besides the rules, all of them defined.
    void PrepareForEdit(int AColCount);

private:
    TMathMatrixAtom* FMatrix;
    int FColumnsCount = 0;
    std::vector<std::unique_ptr<TColumnDef>> FList;
};
