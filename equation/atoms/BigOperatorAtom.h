/*
 * Declares the big operator atom, a function atom that keeps its operator character and stretch
 * mode as its own fields. FunctionToOMML receives the next list item as the operator's argument
 * when the list writes OMML. LaTeX, MathML, text and streaming are overridden for the two fields.
 */
#pragma once

#include "equation/atoms/FunctionAtoms.h"

// A big operator such as a sum, product or integral sign; in display style it takes the
// font's display size and may stretch to the atom that follows it.
class TMathBigOpAtom : public TMathFunctionAtom
{
public:
    // The operator defaults to 0 until it is set or loaded.
    explicit TMathBigOpAtom(TMathAtom* AOwner = nullptr, char32_t AValue = 0);

    char32_t BigOperator() const { return FOperator; }
    // The value is stored unchecked.
    void SetBigOperator(char32_t AValue) { FOperator = AValue; }
    TMathStretchType Stretch() const { return FStretch; }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    void Assign(const TMathAtom& ASource) override;
    QString GetAtomTag() const override { return QStringLiteral("bop"); }
    // Every big operator reports itself as a large operator.
    bool IsLargeOperator() const override { return true; }
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToText() override;

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

    // The stretch mode is stored unchecked.
    void SetStretch(TMathStretchType AValue) override { FStretch = AValue; }
    bool DefaultLimitsOver() const override;
    QString FunctionToOMML(TOMMLDocumentWriterHelper* AHelper, bool AInsideOMathArg, TMathAtom* AArgument,
                           int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom) override;

    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

private:
    char32_t FOperator = 0;
    TMathStretchType FStretch = mstDefault;
};
