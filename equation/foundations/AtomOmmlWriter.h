#pragma once

#include "equation/foundations/MathAtom.h"

#include <QString>

// How an OMML host turns hyperlinks into document relationships. No host here has one, so
// the writers are passed none and write every link as an anchor.
class TOMMLDocumentWriterHelper
{
public:
    virtual ~TOMMLDocumentWriterHelper() = default;
    // True for a link inside the document; may rewrite AHyperlink.
    virtual bool IsAnchorHyperlink(QString& AHyperlink) = 0;
    virtual QString GetIdByHyperlink(const QString& AHyperlink) = 0;
};

// AAtom as an OMath argument inside the element ATag ("sub", "deg" ...); an empty element
// without an atom.
QString OMMLArgumentElement(TMathAtom* AAtom, const char* ATag, TOMMLDocumentWriterHelper* AHelper,
                            const QString& AFontname, int AFontsizeDouble);

// Carries OMML or MathML that was written already; both writers give it back unchanged.
class TMathOOMLDelimitersAtom : public TMathAtom
{
public:
    TMathOOMLDelimitersAtom(TMathAtom* AOwner, const QString& AContent);

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("atm"); }
    TMathAtomClass GetSideClass(int /*ASide*/) const override { return macInner; }
    void Assign(const TMathAtom& ASource) override;
    QString ToOMML(TOMMLDocumentWriterHelper* AHelper, bool AInsideOMathArg, bool ATopAtom,
                   const QString& ADefaultFontname, int AFontsizeDouble) override;
    QString ToMathML(bool ANeedGroupInRow, bool AOfficeStyle) override;

    const QString& Content() const { return FContent; }

private:
    QString FContent;
};
