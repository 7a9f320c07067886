#pragma once

#include "equation/atoms/BaseAtom.h"

// Registers the boxed atom with the atom base.
void RegisterBoxedAtom();

// The four sides of a box.
inline const TBoxedSides BoxedFourSides{bsLeft, bsRight, bsTop, bsBottom};

// The option letters of "\boxed", one per notation in their order.
const QString& BoxedOptionLetters();
// The notation of an option letter of "\boxed" ("lrtbvhdgacxop"); false for another character.
bool BoxedSideFromChar(QChar AChar, TBoxedSide& ASide);
// The option letters of the notations present, in their order.
QString BoxedSidesToLetters(TBoxedSides ASides);

// Any combination of box sides, strikes, diagonals, the arrow, circle, rounded box, phasor
// angle and long division around the base: "\boxed", the cancel family and menclose. The
// rules take the text colour unless the atom has a line colour of its own.
class TMathBoxedAtom : public TMathBaseAtom
{
public:
    explicit TMathBoxedAtom(TMathAtom* AOwner = nullptr, TBoxedSides ASides = BoxedFourSides)
        : TMathBaseAtom(AOwner), FSides(ASides)
    {}

    TBoxedSides Sides() const { return FSides; }
    // A rising or falling diagonal, the arrow, the circle or the rounded box: these decorate
    // every side.
    bool HasSlantedOrCurved() const;
    // The rules' colour: the line colour when the atom has its own, else the text colour.
    TMathColor RuleColor() const;

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("box"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    // Property 29 takes the flag and the colour (5 bytes), the flag alone (1 byte; turning it off
    // keeps the colour the rules show now) or the colour alone (4 bytes).
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;

    // The rules have a colour of their own; the base keeps its colours.
    TMathVariant GetVariant() const override { return mvDefault; }
    void SetLineColor(TMathColor AColor) override;
    bool GetLineColorAsTextColor() const override { return FLineColorAsTextColor; }
    TMathColor GetLineColor() const override { return FLineColor; }

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                       int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                       bool AInScript) override;

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

private:
    TBoxedSides FSides;
    bool FLineColorAsTextColor = true;
    TMathColor FLineColor = 0;
};
