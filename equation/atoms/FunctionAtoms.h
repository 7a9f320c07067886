#pragma once

#include "equation/foundations/MathAtom.h"

#include <QString>

// Registers the named-function and big-operator atoms with the atom base.
void RegisterFunctionAtoms();

// The atoms that take limits: they space as operators, put their scripts above and below in
// display style when their kind says so, and write to OMML as an element that takes the
// following atom of their row as its argument.
class TMathFunctionAtom : public TMathAtom
{
public:
    using TMathAtom::TMathAtom;

    QString GetAtomTag() const override { return QStringLiteral("fun"); }
    TMathAtomClass GetSideClass(int) const override { return macOp; }
    TMathLimitsPosition GetActualLimits() override;
    TMathLimitsPosition GetOwnLimits() const override;
    bool IsToken() const override { return true; }
    QString ToOMML(TOMMLDocumentWriterHelper* AHelper, bool AInsideOMathArg, bool ATopAtom,
                   const QString& ADefaultFontname, int AFontsizeDouble) override;

    // Whether the limits go above and below in display style.
    virtual bool DefaultLimitsOver() const = 0;
    // The atom as an OMML element taking AArgument (may be null); a hyperlinked atom comes
    // wrapped in its link.
    virtual QString FunctionToOMML(TOMMLDocumentWriterHelper* /*AHelper*/, bool /*AInsideOMathArg*/,
                                   TMathAtom* /*AArgument*/, int /*AFontsizeDouble*/,
                                   const QString& /*ADefaultFontname*/, bool /*ATopAtom*/)
    {
        return {};
    }

protected:
    // Inside an OMath argument the argument size opens it and the control properties close it,
    // which a hyperlink wrapper would separate from the argument.
    bool OmmlPrefixFirst(bool AInsideOMathArg) const
    {
        return AInsideOMathArg && !FProperties.Contains(mapHyperlink);
    }
    static QString OmmlArgumentSize(const TOMMLRunProperties& ARun);
};

// A named function such as sin or lim, or a user name written with \operatorname.
class TMathFuncOpAtom : public TMathFunctionAtom
{
public:
    explicit TMathFuncOpAtom(TMathAtom* AOwner = nullptr, TMathOperator AOperator = moUserDefined,
                             const QString& AUserName = {});
    // A recognised name gives its operator, any other text a user name.
    static std::unique_ptr<TMathFuncOpAtom> CreateWithName(TMathAtom* AOwner, const QString& AFunctionName);

    TMathOperator FuncOperator() const { return FOperator; }
    const QString& UserOperator() const { return FUserOperator; }
    TMathVariant Variant() const { return FVariant; }
    // The text drawn: the operator's name, or the user name.
    QString DisplayName() const;

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    void Assign(const TMathAtom& ASource) override;
    QString GetAtomTag() const override { return QStringLiteral("fop"); }
    QString GetStringValue() const override { return DisplayName(); }
    void SetStringValue(const QString& AText) override;
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;
    void GetOMMLRunProperties(TOMMLRunProperties& AProps) override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToText() override { return DisplayName(); }

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

    TMathVariant GetVariant() const override;
    TMathVariant GetDefVariant() const override { return mvNormal; }
    void SetVariant(TMathVariant AVariant) override;
    void TrySetVariant(TMathVariant AVariant, bool ACombine) override;

    bool DefaultLimitsOver() const override;
    bool MathMLLimitsOver() override;
    QString FunctionToOMML(TOMMLDocumentWriterHelper* AHelper, bool AInsideOMathArg, TMathAtom* AArgument,
                           int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom) override;

    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;
    std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override;

private:
    void SetName(const QString& AName);

    TMathOperator FOperator = moUserDefined;
    QString FUserOperator;
    TMathVariant FVariant = mvDefault;
};

// The operator a function name stands for: the exact display names, and the two-word names
// with white space or invisible characters between their words; moUserDefined otherwise.
TMathOperator RecogniseMathOperatorName(const QString& AName);
// The text drawn for a named operator; empty for moUserDefined and unknown values.
QString MathOperatorDisplayName(TMathOperator AOperator);
