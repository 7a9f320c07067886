#pragma once

#include "core/QZSet.h"
#include "equation/foundations/MathAtom.h"

#include <QString>

// Registers the text atom with the atom base.
void RegisterTextAtom();

enum TMathTextOption : quint8
{
    // The variant applies to the letters and digits.
    mtoUseVariant,
    // The text is linear-syntax source: it stays upright and refuses variants.
    mtoLatex,
};
// Eight bits, so that bits the program does not know store back as they came.
using TMathTextOptions = TQZSet<TMathTextOption, 8>;

// A run of ordinary text inside an equation, shaped as one upright string: "\text",
// verbatim text and MathML mtext.
class TMathTextAtom : public TMathAtom
{
public:
    explicit TMathTextAtom(TMathAtom* AOwner = nullptr, const QString& AText = {},
                           TMathTextOptions AOptions = {}, TMathVariant AVariant = mvDefault);

    const QString& Text() const { return FText; }
    void SetText(const QString& AText) { FText = AText; }
    TMathVariant Variant() const { return FVariant; }
    TMathTextOptions Options() const { return FOptions; }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("txt"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;
    std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override;

    TMathAtomClass GetSideClass(int /*ASide*/) const override { return macOrd; }
    bool IsToken() const override { return true; }
    QString GetStringValue() const override { return FText; }
    void SetStringValue(const QString& AText) override { FText = AText; }
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;
    bool IsConvertLatex() const override { return FOptions.Contains(mtoLatex); }

    TMathVariant GetVariant() const override;
    TMathVariant GetDefVariant() const override { return mvNormal; }
    void SetVariant(TMathVariant AVariant) override;
    void TrySetVariant(TMathVariant AVariant, bool ACombine) override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToText() override { return FText; }
    void GetOMMLRunProperties(TOMMLRunProperties& AProps) override;
    bool IsPlainRunItem() const override { return !HaveScripts(); }
    QString GetTokenText() const override { return FText; }

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

private:
    QString VerbatimLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode) const;

    QString FText;
    TMathVariant FVariant = mvDefault;
    TMathTextOptions FOptions;
};
