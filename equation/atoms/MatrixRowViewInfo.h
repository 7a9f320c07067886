#pragma once

#include "equation/foundations/MathViewInfo.h"

#include <vector>

class TColumnDef;
class TMathMatrixBaseRow;
class TMathMatrixLine;
class TMathMatrixRow;

// The layout of one entry of a matrix's row list. Positions are pixels relative to the
// equation, as for atoms; the matrix's layout places the entry.
class TMathMatrixBaseRowViewInfo
{
public:
    explicit TMathMatrixBaseRowViewInfo(TMathMatrixBaseRow* ARow) : FRow(ARow) {}
    TMathMatrixBaseRowViewInfo(const TMathMatrixBaseRowViewInfo&) = delete;
    TMathMatrixBaseRowViewInfo& operator=(const TMathMatrixBaseRowViewInfo&) = delete;
    virtual ~TMathMatrixBaseRowViewInfo() = default;

    virtual void ResetOffsets() = 0;
    virtual void MoveBy(int ADX, int ADY) = 0;
    // All zero when the entry covers nothing.
    virtual TRect GetRect() const = 0;
    virtual bool HitTest(int AX, int AY, TMathAtom*& AAtom) const = 0;
    virtual QString ToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo,
                          QStringList& ADefs) const = 0;
    virtual void Draw(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
                      const TRect& AClip, bool AClipFlag) const = 0;
    virtual void PrepareLayout(const TEquationLayoutInfo& ALayoutInfo) = 0;
    virtual void Clear() = 0;

    TMathMatrixBaseRow* Row() const { return FRow; }

protected:
    TMathMatrixBaseRow* FRow;
};

// The boxes of a row's cells in cell order (an empty box for an empty cell) and the row's
// largest height and depth.
struct TMatrixCellsLayout
{
    std::vector<TLayoutData> Boxes;
    int Height = 0;
    int Depth = 0;
};

// A row of cells: every operation goes to the cells' own view infos.
class TMathMatrixRowViewInfo : public TMathMatrixBaseRowViewInfo
{
public:
    explicit TMathMatrixRowViewInfo(TMathMatrixRow* ARow);

    void ResetOffsets() override;
    void MoveBy(int ADX, int ADY) override;
    TRect GetRect() const override;
    bool HitTest(int AX, int AY, TMathAtom*& AAtom) const override;
    QString ToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo, QStringList& ADefs) const override;
    void Draw(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
              const TRect& AClip, bool AClipFlag) const override;
    void PrepareLayout(const TEquationLayoutInfo& ALayoutInfo) override;
    void Clear() override {}

    // Every cell may break its lines within the caller's width.
    TMatrixCellsLayout CalcCellsLayout(const TEquationLayoutInfo& ALayoutInfo,
                                       const TWidthLimit& ALimit) const;
    // Puts every cell's baseline on AY inside its column (left edge AColumnX, width AWidths),
    // aligned by the row, else by the cell, else by its column.
    void PlaceCells(int AY, const TMatrixCellsLayout& ACells, const std::vector<int>& AWidths,
                    const std::vector<int>& AColumnX) const;

private:
    const TMathMatrixRow& MatrixRow() const;
    // The view infos of the cells that have one, in cell order.
    std::vector<TCustomMathViewInfo*> CellViews() const;
};

// A horizontal rule drawn across the columns.
class TMathMatrixLineViewInfo : public TMathMatrixBaseRowViewInfo
{
public:
    explicit TMathMatrixLineViewInfo(TMathMatrixLine* ALine);

    void ResetOffsets() override;
    void MoveBy(int ADX, int ADY) override;
    TRect GetRect() const override { return FLineRect.Offset(FOffsetX, FOffsetY); }
    bool HitTest(int, int, TMathAtom*&) const override { return false; }
    QString ToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo, QStringList& ADefs) const override;
    void Draw(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
              const TRect& AClip, bool AClipFlag) const override;
    void PrepareLayout(const TEquationLayoutInfo&) override {}
    void Clear() override;

    void SetVertExtent(int ATop, int ABottom);
    void PlaceLine(int AY, int ALeft, int AWidth);

    int OffsetX() const { return FOffsetX; }
    int OffsetY() const { return FOffsetY; }
    // Relative to the rule's position.
    const TRect& LineRect() const { return FLineRect; }

private:
    const TMathMatrixLine& Line() const;
    // The rule's own colour or the one it inherits from the matrix.
    TMathColor LineColor() const;

    int FOffsetX = 0;
    int FOffsetY = 0;
    TRect FLineRect;
};

// The layout of a column definition; only a vertical rule has one to show.
class TColumnViewInfo
{
public:
    explicit TColumnViewInfo(TColumnDef* AColumn) : FColumn(AColumn) {}
    TColumnViewInfo(const TColumnViewInfo&) = delete;
    TColumnViewInfo& operator=(const TColumnViewInfo&) = delete;

    void SetHorzExtent(int ALeft, int ARight);
    void SetVertExtent(int ATop, int ABottom);
    void ResetOffsets();
    void MoveBy(int ADX, int ADY);
    // All zero for a content column.
    TRect GetRect() const;
    QString ToSVG(int AX, int AY, const TEquationLayoutInfo& ALayoutInfo, QStringList& ADefs) const;
    void Draw(int AX, int AY, TEquationLayoutInfo& ALayoutInfo, bool ABackground, bool AColor,
              const TRect& AClip, bool AClipFlag) const;
    void Clear();

    TColumnDef* Column() const { return FColumn; }
    // Relative to the rule's position.
    const TRect& LineRect() const { return FLineRect; }
    int OffsetX() const { return FOffsetX; }
    int OffsetY() const { return FOffsetY; }

private:
    TMathColor LineColor() const;

    TColumnDef* FColumn;
    TRect FLineRect;
    int FOffsetX = 0;
    int FOffsetY = 0;
};
