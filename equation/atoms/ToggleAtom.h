#pragma once

#include "equation/atoms/ItemListAtom.h"

#include <vector>

// Registers the toggle with the atom base.
void RegisterToggleAtom();

// "\toggle ... \endtoggle": alternatives of which one is shown; the reader steps to the next
// one. Questions about the content go to the shown alternative, changes to all of them.
class TMathToggleAtom : public TMathItemListAtom
{
public:
    // The numbered atom property of the stored selection.
    static constexpr int SelectionProperty = 24;

    explicit TMathToggleAtom(TMathAtom* AOwner = nullptr) : TMathItemListAtom(AOwner) {}

    // Removing an alternative leaves the current selection where it is.

    // The alternative shown when the equation is opened.
    int Selection() const { return FSelection; }
    // Clamped to the alternatives (-1 when there are none); sets the shown one too.
    void SetSelection(int AValue);
    int CurrentSelection() const { return FCurrentSelection; }
    // The shown alternative; null when the current selection lies outside the list.
    TMathAtom* CurrentAtom() const;

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("tog"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;
    std::unique_ptr<TCustomMathEditInfo> CreateEditInfo() override;

    bool HasAlternatives() const override { return Count() > 1; }
    TMathAtomClass GetSideClass(int ASide) const override;
    TMathLimitsPosition GetActualLimits() override;
    TMathLimitsPosition GetOwnLimits() const override;
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    // The stored selection as it comes: neither clamped nor shown until loaded again.
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;
    void InitViewInfo(const TEquationLayoutInfo& ALayoutInfo, const TDrawInfoParams& AParams) override;
    bool IsOperator() const override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToOMML(TOMMLDocumentWriterHelper* AHelper, const TOMMLRunProperties& ARun,
                       int AFontsizeDouble, const QString& ADefaultFontname, bool ATopAtom,
                       bool AInsideOMathArg) override;
    QString BodyToText() override;

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

    TMathVariant GetVariant() const override;
    // Steps to the next alternative, wrapping round; true when there is more than one.
    bool Toggle() override;

private:
    int FSelection = 0;
    int FCurrentSelection = 0;
};
