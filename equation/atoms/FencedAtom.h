#pragma once

#include "equation/atoms/ItemListAtom.h"
#include "equation/foundations/TeXSize.h"

#include <vector>

// Registers the fenced group with the atom base.
void RegisterFencedAtom();

// A row of items between an opening and a closing delimiter, with a separator between
// neighbours. The group sizes its delimiters and separators itself: natural, stretched about
// the axis, matched to the items, or a fixed size.
class TMathFencedAtom : public TMathItemListAtom
{
public:
    // The numbered atom properties of the group.
    static constexpr int LeftDelimiterProperty = 16;
    static constexpr int RightDelimiterProperty = 17;
    static constexpr int SeparatorsProperty = 18;
    static constexpr int SeparatorClassProperty = 19;
    static constexpr int SizeProperty = 20;

    explicit TMathFencedAtom(TMathAtom* AOwner = nullptr);

    char32_t LeftDelimiter() const { return FLeftDelimiter; }
    void SetLeftDelimiter(char32_t AValue) { FLeftDelimiter = AValue; }
    char32_t RightDelimiter() const { return FRightDelimiter; }
    void SetRightDelimiter(char32_t AValue) { FRightDelimiter = AValue; }
    const std::vector<char32_t>& Separators() const { return FSeparators; }
    void SetSeparators(std::vector<char32_t> AValue) { FSeparators = std::move(AValue); }
    // The last separator (0 without any); setting leaves exactly that one.
    char32_t Separator() const { return FSeparators.empty() ? 0 : FSeparators.back(); }
    void SetSeparator(char32_t AValue) { FSeparators = {AValue}; }
    TMathAtomClass SeparatorClass() const { return FSeparatorClass; }
    void SetSeparatorClass(TMathAtomClass AValue) { FSeparatorClass = AValue; }
    TDelimiterSizeType DelimiterSize() const { return FDelimiterSize; }
    void SetDelimiterSize(TDelimiterSizeType AValue) { FDelimiterSize = AValue; }
    TOperatorSize CustomSize() const { return FCustomSize; }
    void SetCustomSize(TOperatorSize AValue) { FCustomSize = AValue; }
    const TTeXSize& CustomSizeEx() const { return FCustomSizeEx; }
    void SetCustomSizeEx(const TTeXSize& AValue) { FCustomSizeEx = AValue; }

    // The separator after item AIndex: the last one repeats; 0 without separators.
    char32_t GetSeparatorByIndex(int AIndex) const;

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("fen"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;
    std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override;

    TMathAtomClass GetSideClass(int ASide) const override;
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;
    void InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;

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

    // The group sizes its own delimiters, so it never becomes a delimiter of its row.
    void SetStretchDelimiter(TDelimiterClass ADelimiterClass) override;
    void SetMatchDelimiter(TDelimiterClass ADelimiterClass) override;
    void SetCustomSizeDelimiter(TOperatorSize ACustomSize, const TTeXSize& ACustomSizeEx,
                                TDelimiterClass ADelimiterClass) override;

private:
    // The native option: what differs from the defaults, built from the end.
    QString NativeOption(QStringList& APackages) const;
    // A delimiter or separator of the classic and MathJax text, with its size command.
    QString LatexDelimiterText(char32_t ACode, TDelimiterClass AClass, TLatexCompartibleMode AMode,
                               QStringList& APackages) const;
    QString MathMLOperatorAttrs() const;

    char32_t FLeftDelimiter = U'(';
    char32_t FRightDelimiter = U')';
    std::vector<char32_t> FSeparators{U'|'};
    TMathAtomClass FSeparatorClass = macFence;
    TDelimiterSizeType FDelimiterSize = dstNormal;
    TOperatorSize FCustomSize = osNormal;
    TTeXSize FCustomSizeEx;
};
