#pragma once

#include "equation/foundations/MathAtom.h"
#include "equation/foundations/TeXSize.h"

// Registers the rule atom with the atom base.
void RegisterRuleAtom();

// A filled rectangle given by width, height and raise ("\rule"), or by width, height and
// depth ("\Rule", and the invisible strut "\Space"). It spaces like a character.
class TMathRuleAtom : public TMathAtom
{
public:
    explicit TMathRuleAtom(TMathAtom* AOwner = nullptr) : TMathAtom(AOwner) {}

    const TTeXSize& Width() const { return FWidth; }
    void SetWidth(const TTeXSize& ASize) { FWidth = ASize; }
    const TTeXSize& Height() const { return FHeight; }
    void SetHeight(const TTeXSize& ASize) { FHeight = ASize; }
    const TTeXSize& RaiseH() const { return FRaiseH; }
    // Makes the rule one given by its raise.
    void SetRaiseH(const TTeXSize& ASize);
    const TTeXSize& Depth() const { return FDepth; }
    // Makes the rule one given by its depth.
    void SetDepth(const TTeXSize& ASize);
    bool NormalRule() const { return FNormalRule; }
    void SetNormalRule(bool AValue) { FNormalRule = AValue; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue) { FVisible = AValue; }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("rul"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

    TMathAtomClass GetSideClass(int /*ASide*/) const override { return macOrd; }
    bool IsToken() const override { return true; }
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;
    bool IsPlainRunItem() const override { return !HaveScripts(); }
    QString GetTokenText() const override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToText() override { return GetTokenText(); }

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

private:
    TTeXSize FWidth = TTeXSize::Empty();
    TTeXSize FHeight = TTeXSize::Empty();
    TTeXSize FRaiseH = TTeXSize::Empty();
    TTeXSize FDepth = TTeXSize::Empty();
    bool FNormalRule = true;
    bool FVisible = true;
};
