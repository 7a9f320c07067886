#pragma once

#include "equation/atoms/MathDocument.h"

#include <QStringList>
#include <vector>

// A multi-line equation: one atom list and one source text per line.
class TMathParaDocument : public TMathBaseDocument
{
public:
    TMathParaDocument();
    ~TMathParaDocument() override;

    int Count() const { return int(FLists.size()); }
    // AIndex must lie in [0, Count()).
    TMathAtomList& GetList(int AIndex) const { return *FLists[std::size_t(AIndex)]; }
    // The document takes the line; a null list is ignored.
    void AddList(std::unique_ptr<TMathAtomList> AList);
    const QStringList& Texts() const { return FTexts; }
    void SetTexts(const QStringList& ATexts) { FTexts = ATexts; }
    bool Centered() const { return FCentered; }
    void SetCentered(bool AValue) { FCentered = AValue; }

    void Clear();
    bool IsEmpty() const { return FLists.empty(); }

    void Assign(const TMathBaseDocument& ASource) override;
    void StoreData(TValueWriter& AWriter) const override;
    // A line count or text the bytes left cannot hold is EMathReadException 36.
    void LoadData(TValueReader& AReader) override;
    int SizeOfData() const override;

    QString AsLatex(TLatexCompartibleMode ACompartibleMode, bool ADisplayInline) const;
    QString AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle, bool ADisplayInline) const;
    // AAlign: "centerGroup", "left", "center" or "right".
    QString AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces, const QString& AAlign,
                   const QString& AFontname, int AFontsizeDouble) const;
    QString AsText() const;

private:
    std::vector<std::unique_ptr<TMathAtomList>> FLists;
    QStringList FTexts;
    bool FCentered = true;
};
