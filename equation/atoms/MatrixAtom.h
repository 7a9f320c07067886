#pragma once

#include "equation/atoms/MatrixColumns.h"
#include "equation/atoms/MatrixRows.h"
#include "equation/foundations/MathAtom.h"
#include "equation/foundations/TeXSize.h"

#include <memory>
#include <vector>

// The style the cells of a matrix in AStyle take under AConversion; the matrix's spacing
// constants are measured in it too.
TMathStyle MatrixCellStyle(TMathStyle AStyle, TMatrixStyleConversion AConversion);

// Registers the matrix with the atom base, with the matrix questions the base asks.
void RegisterMatrixAtom();

// How SetAtomProperty takes the colour of a rule property (41, 43, 46); style and thickness
// are always taken.
enum TMatrixLineColorMode : quint8
{
    // The inherit flag and the colour from the bytes.
    mlcmAll,
    // The inherit flag only; a rule that stops inheriting keeps the colour it showed.
    mlcmParentFlag,
    // The colour only.
    mlcmColor,
};

// Every tabular construct: matrices with their fences, cases, arrays, alignment
// environments, MathML tables and OMML matrices and equation arrays. Rows of cells and
// horizontal rules in display order, column definitions with vertical rules, and the
// spacing, rule and style properties. The producer records the construct that made it, so
// that the writers can write the same construct back.
class TMathMatrixAtom : public TMathAtom
{
public:
    // The atom property numbers the matrix answers.
    static constexpr int ShowPlaceholdersProperty = 6;
    static constexpr int LeftDelimiterProperty = 16;
    static constexpr int RightDelimiterProperty = 17;
    static constexpr int StyleConversionProperty = 36;
    static constexpr int VAlignProperty = 37;
    static constexpr int DefAlignProperty = 38;
    static constexpr int IsCasesProperty = 39;
    static constexpr int SpacingProperty = 40;
    static constexpr int LineProperty = 41;
    static constexpr int ColumnAlignProperty = 42;
    static constexpr int ColumnLineProperty = 43;
    static constexpr int RowExtraSpaceProperty = 44;
    static constexpr int RowAlignProperty = 45;
    static constexpr int RowLineProperty = 46;
    static constexpr int SpacingPropertyBytes = 193;
    static constexpr int LinePropertyBytes = 21;

    explicit TMathMatrixAtom(TMathAtom* AOwner = nullptr);
    TMathMatrixAtom(TMathAtom* AOwner, char32_t ALeftDelimiter, char32_t ARightDelimiter, bool AIsCases,
                    TMatrixProducer AProducer);
    ~TMathMatrixAtom() override;

    // The construct that made the matrix; mpEdit after Normalize.
    TMatrixProducer Producer() const { return FProducer; }
    bool ShowPlaceholders() const { return FShowPlaceholders; }
    void SetShowPlaceholders(bool AValue) { FShowPlaceholders = AValue; }
    bool IsCases() const { return FIsCases; }
    void SetIsCases(bool AValue) { FIsCases = AValue; }
    // The column spacing alternates between the odd and the even pair.
    bool OddEvenColsSpacing() const { return FOddEvenColsSpacing; }
    void SetOddEvenColsSpacing(bool AValue) { FOddEvenColsSpacing = AValue; }
    // The definitions are authoritative: extra empty columns stay in the layout.
    bool StrickColsDefinition() const { return FStrickColsDefinition; }
    void SetStrickColsDefinition(bool AValue) { FStrickColsDefinition = AValue; }
    TMatrixStyleConversion StyleConversion() const { return FStyleConversion; }
    void SetStyleConversion(TMatrixStyleConversion AValue) { FStyleConversion = AValue; }
    TMatrixAlign VAlign() const { return FVAlign; }
    void SetVAlign(TMatrixAlign AValue) { FVAlign = AValue; }
    // The alignment of columns without one of their own.
    TAtomAlign DefAlign() const { return FDefAlign; }
    void SetDefAlign(TAtomAlign AValue) { FDefAlign = AValue; }
    TMathMatrixColumns& Columns() { return FColumns; }
    const TMathMatrixColumns& Columns() const { return FColumns; }
    // 0: no fence on that side.
    char32_t LeftDelimiter() const { return FLeftDelimiter; }
    void SetLeftDelimiter(char32_t AValue) { FLeftDelimiter = AValue; }
    char32_t RightDelimiter() const { return FRightDelimiter; }
    void SetRightDelimiter(char32_t AValue) { FRightDelimiter = AValue; }
    const std::vector<TMathMatrixBaseRowPtr>& Rows() const { return FRows; }
    int RowEntryCount() const { return int(FRows.size()); }
    // Null out of range.
    TMathMatrixBaseRow* RowEntry(int AIndex) const;

    // Default sizes stand for the matrix constants of the layout.
    const TTeXSize& RowShift() const { return FRowShift; }
    void SetRowShift(const TTeXSize& AValue) { FRowShift = AValue; }
    const TTeXSize& RowGap() const { return FRowGap; }
    void SetRowGap(const TTeXSize& AValue) { FRowGap = AValue; }
    // The two setters switch odd/even spacing off, the four odd and even setters on.
    const TTeXSize& HorzShift() const { return FHorzShift; }
    void SetHorzShift(const TTeXSize& AValue);
    const TTeXSize& HorzGap() const { return FHorzGap; }
    void SetHorzGap(const TTeXSize& AValue);
    const TTeXSize& OddHorzShift() const { return FOddHorzShift; }
    void SetOddHorzShift(const TTeXSize& AValue);
    const TTeXSize& OddHorzGap() const { return FOddHorzGap; }
    void SetOddHorzGap(const TTeXSize& AValue);
    const TTeXSize& EvenHorzShift() const { return FEvenHorzShift; }
    void SetEvenHorzShift(const TTeXSize& AValue);
    const TTeXSize& EvenHorzGap() const { return FEvenHorzGap; }
    void SetEvenHorzGap(const TTeXSize& AValue);
    const TTeXSize& RowLineGap() const { return FRowLineGap; }
    void SetRowLineGap(const TTeXSize& AValue) { FRowLineGap = AValue; }
    const TTeXSize& RowBetweenLinesGap() const { return FRowBetweenLinesGap; }
    void SetRowBetweenLinesGap(const TTeXSize& AValue) { FRowBetweenLinesGap = AValue; }
    const TTeXSize& HorzLineGap() const { return FHorzLineGap; }
    void SetHorzLineGap(const TTeXSize& AValue) { FHorzLineGap = AValue; }
    const TTeXSize& HorzBetweenLinesGap() const { return FHorzBetweenLinesGap; }
    void SetHorzBetweenLinesGap(const TTeXSize& AValue) { FHorzBetweenLinesGap = AValue; }
    const TTeXSize& LineThickness() const { return FLineThickness; }
    void SetLineThickness(const TTeXSize& AValue) { FLineThickness = AValue; }
    // Rules that inherit their colour take the matrix's text colour.
    bool LineColorAsTextColor() const { return FLineColorAsTextColor; }
    void SetLineColorAsTextColor(bool AValue) { FLineColorAsTextColor = AValue; }
    // The rules' colour when LineColorAsTextColor is false.
    TMathColor LineColor() const { return FLineColor; }
    // The colour field alone; SetLineColor is the colour walk that also reaches the cells.
    void SetLineColorValue(TMathColor AValue) { FLineColor = AValue; }

    // Building rows. Each answers the new entry, owned by the matrix.
    TMathMatrixRow* AddRow(const TTeXSize& AExtraSpace);
    // Positions out of range are clamped to the row list.
    TMathMatrixRow* AddRowByIndex(int AIndex, const TTeXSize& AExtraSpace);
    TMathMatrixLine* AddLine(TMatrixLineStyle AStyle, const TTeXSize& AExtraSpace);
    // ALineColor clMathDefault inherits the colour.
    TMathMatrixLine* AddLineEx(TMatrixLineStyle AStyle, const TTeXSize& AThickness, TMathColor ALineColor,
                               const TTeXSize& AExtraSpace);
    TMathMatrixLine* AddLineByIndex(int AIndex, TMatrixLineStyle AStyle, const TTeXSize& AExtraSpace);
    TMathMatrixLine* AddLineByIndexEx(int AIndex, const TMatrixLinePropRecord& ALineProperties,
                                      const TTeXSize& AExtraSpace);
    // At AIndex + 1; -1 puts the rule first.
    TMathMatrixLine* AddLineAfter(int AIndex, TMatrixLineStyle AStyle, const TTeXSize& AExtraSpace);
    TMathMatrixLine* AddLineAfterEx(int AIndex, const TMatrixLinePropRecord& ALineProperties,
                                    const TTeXSize& AExtraSpace);
    // The parser's entry for every finished cell; ANextLine: a row break or a rule follows.
    // A trailing empty row that a rule ends is dropped and its extra space handed back in
    // AExtraSpace for that rule.
    void AddColumn(TMathAtomPtr AAtom, bool ANextLine, TTeXSize& AExtraSpace);
    // Appends AAtom (null: an empty cell) to ARow; without a row the atom is freed.
    void AddColumnToRow(TMathMatrixRow* ARow, TMathAtomPtr AAtom);
    // The last entry when it is a row of cells, else a new empty row.
    TMathMatrixRow* GetLastRow();
    // Out of range does nothing.
    void DeleteRow(int ARow);
    void DeleteLastEmptyRow();
    // The nearest row of cells before or after position ARowIndex; null when none.
    TMathMatrixRow* GetPrevRow(int ARowIndex) const;
    TMathMatrixRow* GetNextRow(int ARowIndex) const;
    // The cell at a definition position and a row-entry position, as GetChildPos reports
    // them; null at rules, out of range and for missing cells.
    TMathAtom* GetCellAtom(int AColumnIndex, int ARowIndex) const;
    // The most cells of any row.
    int GetColCount() const;
    // Rows of cells only.
    int GetRowCount() const;
    int GetMaxColumnCount() const;
    // Generated content columns for every cell column, only while there are no definitions.
    void GenerateColumns();
    // After an alignment environment is filled. The spaces it inserts carry
    // TMathSpaceAtom::SpacingCorrection, so writers skip them; a second call adds none, as
    // an inserted space ends its cell and spaces take no space beside them.
    void CorrectSpacing();
    // First row left, last right, the rows between centred; explicit alignments stay.
    void SetMultlineAlign();
    // The colour of the rules that inherit theirs.
    TMathColor GetEffectiveLineColor() const;
    bool IsCell(const TMathAtom* AAtom) const;
    // The shift and gap before content column AColumn are both given and zero.
    bool HasZeroColumnGap(int AColumn) const;
    // Every column shift and gap is given and zero.
    bool HasZeroColumnSpacing() const;
    // The only item of an owner-less atom list, inheriting every display property, without
    // scripts.
    bool IsWholeEquation() const;

    // The property trio with a definition or row-entry position (AIndex) for 42 to 46 and a
    // colour mode for the rule properties 41, 43 and 46.
    bool CanSetAtomProperty(int AId, int AIndex) const;
    void GetAtomProperty(int AId, int AIndex, QByteArray& ABytes) const;
    void SetAtomProperty(int AId, int AIndex, const QByteArray& ABytes, TMatrixLineColorMode AColorMode);
    // Without a position and with colour mode mlcmAll.
    bool CanSetAtomProperty(int AId) const override;
    void GetAtomProperty(int AId, QByteArray& ABytes) const override;
    void SetAtomProperty(int AId, const QByteArray& ABytes) override;

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("mat"); }
    void Assign(const TMathAtom& ASource) override;

    TMathStyle GetChildStyle(const TMathAtom& AChild) override;
    TMathAtomClass GetSideClass(int ASide) const override;
    void ResetStyle() override;
    bool GetDescendantPos(const TMathAtom& AAtom, TMathChildPos& APos) const override;
    bool GetChildPos(const TMathAtom& AChild, TMathChildPos& APos) const override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;
    std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override;
    void InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
    void InitEditInfo(const TEquationLayoutInfo& ALayoutInfo) override;
    void FreeInfos() override;
    // Editing form: producer mpEdit, strict definitions, rectangular rows of non-empty cells.
    // No save path calls it: it would turn the spacing corrections into written spaces.
    void Normalize(bool AOption) override;
    void GetAllAtoms(std::vector<TMathAtom*>& AList) const override;
    bool ForEachAtom(const TMathAtomVisitor& AVisitor) override;
    bool ForEachAtomBackward(const TMathAtomVisitor& AVisitor) override;

    // A row-kind byte other than 0 or 1, or a count the bytes left cannot hold, is error 36.
    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

    // Also makes AColor the matrix's own rule colour.
    void SetLineColor(TMathColor AColor) override;
    bool GetLineColorAsTextColor() const override { return FLineColorAsTextColor; }
    TMathColor GetLineColor() const override { return FLineColor; }
    // A script or a cell; the cell slot gets ANewAtom and AAtom comes back ownerless.
    TMathAtomPtr ReplaceAtom(TMathAtom* AAtom, TMathAtomPtr ANewAtom) override;

    // The producer whose construct the flavour AMode writes: the matrix's own while the
    // flavour has it and the matrix still has its shape, else a construct that fits.
    TMatrixProducer GetLatexProducer(TLatexCompartibleMode AMode) const;
    // The native property commands where the matrix differs from what AProducer implies.
    QString PropertiesToLatex(TMatrixProducer AProducer, QStringList& ADefines) const;
    // Every row entry; AMultline writes the shoves of a multline construct.
    QString RowsToLatex(TLatexCompartibleMode AMode, bool AMultline, QStringList& ADefines,
                        QStringList& APackages);
    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                       int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                       bool AInScript) override;
    QString BodyToText() override;

protected:
    // Every cell, row by row.
    std::vector<TMathAtom*> PropertyChildren() const override;

private:
    TMathMatrixBaseRow* InsertRowEntry(int AIndex, TMathMatrixBaseRowPtr AEntry);
    TMathMatrixRow* RowOfCell(const TMathAtom* AAtom) const;
    // The cell's position pair for a row entry position and a cell index.
    TMathChildPos CellPos(int ARowIndex, int ACellIndex) const;
    void StoreHorzSpacing(TValueWriter& AWriter) const;
    void LoadHorzSpacing(TValueReader& AReader);
    QByteArray SpacingToBytes() const;
    void SpacingFromBytes(const QByteArray& ABytes);
    QByteArray LineToBytes() const;
    void LineFromBytes(const QByteArray& ABytes, TMatrixLineColorMode AColorMode);

    TMatrixProducer FProducer = mpUnknown;
    bool FShowPlaceholders = true;
    bool FIsCases = false;
    bool FOddEvenColsSpacing = false;
    bool FStrickColsDefinition = false;
    TMatrixStyleConversion FStyleConversion = mscDisplay;
    TMatrixAlign FVAlign = maCenter;
    TAtomAlign FDefAlign = aaCenter;
    TMathMatrixColumns FColumns;
    char32_t FLeftDelimiter = 0;
    char32_t FRightDelimiter = 0;
    std::vector<TMathMatrixBaseRowPtr> FRows;
    TTeXSize FRowShift = TTeXSize::Default();
    TTeXSize FRowGap = TTeXSize::Default();
    TTeXSize FHorzShift = TTeXSize::Default();
    TTeXSize FHorzGap = TTeXSize::Default();
    TTeXSize FRowLineGap = TTeXSize::Default();
    TTeXSize FRowBetweenLinesGap = TTeXSize::Default();
    TTeXSize FHorzLineGap = TTeXSize::Default();
    TTeXSize FHorzBetweenLinesGap = TTeXSize::Default();
    TTeXSize FLineThickness = TTeXSize::Default();
    bool FLineColorAsTextColor = true;
    TMathColor FLineColor = 0;
    TTeXSize FOddHorzShift = TTeXSize::Default();
    TTeXSize FOddHorzGap = TTeXSize::Default();
    TTeXSize FEvenHorzShift = TTeXSize::Default();
    TTeXSize FEvenHorzGap = TTeXSize::Default();
};
