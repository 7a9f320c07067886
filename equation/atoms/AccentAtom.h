#pragma once

#include "equation/atoms/BaseAtom.h"

// Registers the accent atom with the atom base.
void RegisterAccentAtom();

// One accent character over or under its base: hats, tildes, arrows, combining marks, and the
// horizontal brackets (over and under braces and their kin) that span the base and take
// the atom's scripts as limits above and below. Accent 0 shows the bare base.
class TMathAccentAtom : public TMathBaseAtom
{
public:
    explicit TMathAccentAtom(TMathAtom* AOwner = nullptr, char32_t AAccent = 0)
        : TMathBaseAtom(AOwner), FAccent(AAccent)
    {}

    char32_t Accent() const { return FAccent; }
    void SetAccent(char32_t AValue) { FAccent = AValue; }
    TMathStretchType Stretch() const { return FStretch; }
    void SetStretch(TMathStretchType AValue) override;
    bool IsHorzBracket() const;
    bool IsUnderAccent() const;

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("acc"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

    TMathStyle GetChildStyle(const TMathAtom& AChild) override;
    TMathLimitsPosition GetActualLimits() override;
    TMathLimitsPosition GetOwnLimits() const override;
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                       int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                       bool AInScript) override;
    QString ToOMML(TOMMLDocumentWriterHelper* AHelper, bool AInsideOMathArg, bool ATopAtom,
                   const QString& ADefaultFontname, int AFontsizeDouble) override;

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

private:
    char32_t FAccent = 0;
    TMathStretchType FStretch = mstDefault;
};
