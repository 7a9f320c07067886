/*
 * TRowTestAtom answers the layout's class, variant, code point and break queries straight from
 * public fields, and creates a TRowTestViewInfo that reports the atom's Box as its body layout.
 * When the layout stretches the atom, the view info takes the target's height and depth plus
 * StretchExtra. It then reports no stretch kind until its body is laid out again. RowAtom builds
 * one with a width and class, and DescribeLine prints a line's atoms with copies in brackets.
 */
#pragma once

// A leaf kind for the row-layout tests: its box, classes, break behaviour and stretching are
// set by the test. Made directly, never registered.

#include "equation/atoms/AtomList.h"
#include "equation/atoms/ListViewInfo.h"
#include "equation/foundations/MathBytePacking.h"

#include <QString>

class TRowTestAtom;

class TRowTestViewInfo : public TCustomMathViewInfo
{
public:
    explicit TRowTestViewInfo(TRowTestAtom* AAtom);

    TLayoutData GetBodyLayout(const TEquationLayoutInfo& ALayoutInfo, const TWidthLimit& ALimit) override;
    int GetStretchKind() const override;
    // A stretchy atom takes the target's height and depth.
    TLayoutData GetFullLayout(const TEquationLayoutInfo& ALayoutInfo, const TLayoutData& ATarget,
                              const TWidthLimit& ALimit) override;

    // Cleared by GetBodyLayout and set after a stretch, so a stretched atom reports no stretch
    // kind until its body is laid out again.
    bool Stretched = false;

private:
    TRowTestAtom& Row() const;
};

class TRowTestAtom : public TMathAtom
{
public:
    explicit TRowTestAtom(QString AText = {}, TMathAtomClass AClass = macOrd, TMathAtom* AOwner = nullptr)
        : TMathAtom(AOwner), Text(std::move(AText)), Class(AClass)
    {}

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override
    {
        return std::make_unique<TRowTestAtom>(Text, Class, AOwner);
    }
    // Besides the base fields, this copies every test field when the source is also a row test
    // atom. NewAtom itself passes only text and class.
    void Assign(const TMathAtom& ASource) override
    {
        TMathAtom::Assign(ASource);
        if (const auto* source = dynamic_cast<const TRowTestAtom*>(&ASource)) {
            Text = source->Text;
            Class = source->Class;
            Box = source->Box;
            Variant = source->Variant;
            Opportunity = source->Opportunity;
            Forced = source->Forced;
            BreakStyle = source->BreakStyle;
            AlignAt = source->AlignAt;
            StretchKind = source->StretchKind;
            StretchExtra = source->StretchExtra;
        }
    }
    QString GetAtomTag() const override { return QStringLiteral("ord"); }
    TMathAtomClass GetSideClass(int) const override { return Class; }
    TMathVariant GetVariant() const override { return Variant; }
    bool IsOperator() const override { return Class == macBin || Class == macRel; }
    // The first code point of Text, or 0 for empty text.
    char32_t GetCodePoint() const override { return Text.isEmpty() ? 0 : Text.toUcs4().front(); }
    bool CanSetAtomProperty(int AIndex) const override
    {
        // Property index 3 is handled here and replaces Text with the single code point read from
        // the bytes; other indices go to the base class.
        return AIndex == 3 || TMathAtom::CanSetAtomProperty(AIndex);
    }
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override
    {
        if (AIndex != 3) {
            TMathAtom::SetAtomProperty(AIndex, ABytes);
            return;
        }
        char32_t code = 0;
        ReadFromBytes(ABytes, &code, sizeof(code));
        Text = QString::fromUcs4(&code, 1);
    }
    // Returns Forced and reports BreakStyle and AlignAt as the break's style and alignment index;
    // the bool argument is ignored.
    bool GetForcedBreak(bool, TLineBreakStyle& AStyle, int& AAlignAt) const override
    {
        AStyle = BreakStyle;
        AAlignAt = AlignAt;
        return Forced;
    }
    bool GetBreakOpportunity(const TCustomEquationProperties&, TLineBreakStyle& AStyle) const override
    {
        AStyle = BreakStyle;
        return Opportunity;
    }
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override
    {
        return std::make_unique<TRowTestViewInfo>(this);
    }

    QString Text;
    TMathAtomClass Class = macOrd;
    // Height 10, depth 2, width 10, no italic correction.
    TLayoutData Box{10, 2, 10, 0};
    TMathVariant Variant = mvNormal;
    bool Opportunity = false;
    bool Forced = false;
    TLineBreakStyle BreakStyle = lbsAuto;
    int AlignAt = 0;
    // Zero means not stretchy; any other value is reported as the stretch kind until the atom is
    // stretched.
    int StretchKind = 0;
    // How far a stretched box overshoots its target, above and below.
    int StretchExtra = 0;
};

inline TRowTestViewInfo::TRowTestViewInfo(TRowTestAtom* AAtom) : TCustomMathViewInfo(AAtom) {}

inline TRowTestAtom& TRowTestViewInfo::Row() const
{
    return static_cast<TRowTestAtom&>(*FAtom);
}

inline TLayoutData TRowTestViewInfo::GetBodyLayout(const TEquationLayoutInfo&, const TWidthLimit&)
{
    Stretched = false;
    return Row().Box;
}

inline int TRowTestViewInfo::GetStretchKind() const
{
    return Stretched ? 0 : Row().StretchKind;
}

inline TLayoutData TRowTestViewInfo::GetFullLayout(const TEquationLayoutInfo&, const TLayoutData& ATarget,
                                                   const TWidthLimit&)
{
    // A non-stretchy atom keeps its current layout. A stretched one keeps its width and takes the
    // target's height and depth plus StretchExtra; for example, a 30 by 12 target with extra 2
    // gives 32 by 14.
    if (Row().StretchKind == 0)
        return FLayoutData;
    TLayoutData box = FLayoutData;
    box.Height = ATarget.Height + Row().StretchExtra;
    box.Depth = ATarget.Depth + Row().StretchExtra;
    SetLayout(box, box, 0);
    Stretched = true;
    return box;
}

// A row atom with a box and class; an operator breaks by default.
inline std::unique_ptr<TRowTestAtom> RowAtom(const QString& AText, TMathAtomClass AClass = macOrd,
                                             int AWidth = 10)
{
    auto atom = std::make_unique<TRowTestAtom>(AText, AClass);
    atom->Box.Width = AWidth;
    atom->Opportunity = AClass == macBin || AClass == macRel;
    return atom;
}

// The line's atoms as text, a copy in brackets.
inline QString DescribeLine(const TLineInfo& ALine)
{
    QStringList parts;
    for (const TAtomInfo& info : ALine.LineAtoms) {
        // Atoms that are not row test atoms print as a question mark.
        const auto* atom = dynamic_cast<const TRowTestAtom*>(info.Atom);
        const QString text = atom ? atom->Text : QStringLiteral("?");
        parts << (info.IsClone ? QLatin1Char('[') + text + QLatin1Char(']') : text);
    }
    return parts.join(QLatin1Char(' '));
}
