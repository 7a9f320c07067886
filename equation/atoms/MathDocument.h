#pragma once

#include "equation/atoms/AtomList.h"
#include "equation/foundations/TeXSize.h"

#include <QImage>
#include <QString>
#include <memory>

class TEquationProperties;
class TValueReader;
class TValueWriter;

// What stores itself in the native equation stream.
class TMathBaseClass
{
public:
    virtual ~TMathBaseClass() = default;

    virtual void StoreData(TValueWriter& AWriter) const = 0;
    virtual void LoadData(TValueReader& AReader) = 0;
    virtual int SizeOfData() const = 0;
};

// The content of one equation as the equation component keeps it.
class TMathBaseDocument : public TMathBaseClass
{
public:
    // Sources of another document kind are ignored.
    virtual void Assign(const TMathBaseDocument& ASource) = 0;
};

// A single-line equation: one root atom list and the source text it was made from.
class TMathDocument : public TMathBaseDocument
{
public:
    TMathDocument();
    ~TMathDocument() override;

    TMathAtomList& List() const { return *FList; }
    const QString& Text() const { return FText; }
    void SetText(const QString& AText) { FText = AText; }

    void Clear();
    // The document takes AList; a null list is ignored.
    void SetList(std::unique_ptr<TMathAtomList> AList);
    bool IsEmpty() const { return FList->Count() == 0; }

    // From a paragraph document the text stays as it was.
    void Assign(const TMathBaseDocument& ASource) override;
    void StoreData(TValueWriter& AWriter) const override;
    void LoadData(TValueReader& AReader) override;
    int SizeOfData() const override;

    QString AsLatex(TLatexCompartibleMode ACompartibleMode, bool ADisplayInline) const;
    QString AsMathML(bool AGenerateXMLHeader, bool AOfficeStyle, bool ADisplayInline) const;
    QString AsOMML(bool AGenerateXMLHeader, bool AGenerateNamespaces, const QString& AFontname,
                   int AFontsizeDouble) const;
    QString AsText() const;
    // Lays out a copy, so the document's own atoms keep no layout. ADpi 0 takes the screen's.
    // A picture beyond MaxMathPictureSide or MaxMathPicturePixels gives a null image.
    QImage AsBitmap(TEquationProperties* AProperties, bool AInfinityWidth, const TTeXSize& AMaxWidth,
                    int ADpi, int AGap) const;
    // The same bounds leave out the picture; the header stays when asked for.
    QString AsSVG(bool AGenerateXMLHeader, bool AGenerateSVGTag, TEquationProperties* AProperties,
                  bool AInfinityWidth, const TTeXSize& AMaxWidth, float AScale, int ADpi, int AGap) const;

private:
    std::unique_ptr<TMathAtomList> FList;
    QString FText;
};

// Pictures of equations come from outside text (a huge rule or kern), so their size is bounded.
constexpr int MaxMathPictureSide = 16384;
constexpr qint64 MaxMathPicturePixels = qint64(64) * 1024 * 1024;

// A transparent picture of that size at the resolution; null when it cannot be made.
QImage NewMathPicture(int AWidth, int AHeight, int APixelsPerInch);
