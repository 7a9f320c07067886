/*
 * Declares the bar atom: a base atom with one more field, its bar type. The bar type chooses a
 * rule over or under the base in layout and in LaTeX, MathML and OMML output, and is streamed as
 * one byte after the base data.
 */
#pragma once

#include "equation/atoms/BaseAtom.h"

// Registers the bar atom with the atom base.
void RegisterBarAtom();

// A rule over or under the base: "\overline" and "\underline".
class TMathBarAtom : public TMathBaseAtom
{
public:
    // Without an argument the atom is an overbar.
    explicit TMathBarAtom(TMathAtom* AOwner = nullptr, TBarType ABarType = btOverbar)
        : TMathBaseAtom(AOwner), FBarType(ABarType)
    {}

    TBarType BarType() const { return FBarType; }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("bar"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

    TMathStyle GetChildStyle(const TMathAtom& AChild) override;
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;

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
    // SetAtomProperty and LoadData accept only values up to btUnderbar; the constructor takes the
    // value as it is given.
    TBarType FBarType;
};
