/*
 * Gives the placeholder atom its behaviour: registration, cloning, a visibility property,
 * normalisation, LaTeX and MathML export, and streaming of its option bits. Visibility comes from
 * the option bits together with the enclosing matrix setting, under one rule while editing and
 * another outside it. The options travel as a single byte after the base atom's data, and
 * LoadData, StoreData and SizeOfData agree on that layout.
 */
#include "equation/atoms/PlaceholderAtom.h"

#include "equation/atoms/PlaceholderViewInfo.h"
#include "equation/foundations/AtomKindRegistry.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "equation/foundations/MathAlphanumerics.h"
#include "equation/foundations/MathBytePacking.h"
#include "equation/foundations/MathCharLatex.h"

void RegisterPlaceholderAtom()
{
    // The kind factory makes an atom with no owner, while the hook lets other code create one with
    // an owner.
    RegisterMathAtomKind(makPlaceholder, [] { return std::make_unique<TMathPlaceholderAtom>(); });
    MathAtomKindHooks().CreatePlaceholder = [](TMathAtom* AOwner) {
        return std::make_unique<TMathPlaceholderAtom>(AOwner);
    };
}

TMathAtomPtr TMathPlaceholderAtom::NewAtom(TMathAtom* AOwner) const
{
    return std::make_unique<TMathPlaceholderAtom>(AOwner);
}

void TMathPlaceholderAtom::Assign(const TMathAtom& ASource)
{
    TMathAtom::Assign(ASource);
    if (const auto* placeholder = dynamic_cast<const TMathPlaceholderAtom*>(&ASource))
        FOptions = placeholder->FOptions;
}

std::unique_ptr<TCustomMathViewInfo> TMathPlaceholderAtom::CreateViewInfo()
{
    return std::make_unique<TMathPlaceholderViewInfo>(this);
}

bool TMathPlaceholderAtom::MatrixShowsPlaceholders() const
{
    // Starts true, so the placeholder shows unless the call clears the flag.
    bool show = true;
    GetMatrixShowPlaceholders(show);
    return show;
}

bool TMathPlaceholderAtom::IsShownWhileEditing() const
{
    return !FOptions.Contains(mpoHidden) && MatrixShowsPlaceholders();
}

bool TMathPlaceholderAtom::IsShownOutsideEditing() const
{
    return FOptions.Contains(mpoForceVisible) && MatrixShowsPlaceholders();
}

bool TMathPlaceholderAtom::CanSetAtomProperty(int AIndex) const
{
    // Index 6 is the visibility byte; every other index goes to the base atom.
    return AIndex == 6 || TMathAtom::CanSetAtomProperty(AIndex);
}

void TMathPlaceholderAtom::GetAtomProperty(int AIndex, QByteArray& ABytes) const
{
    if (AIndex != 6) {
        TMathAtom::GetAtomProperty(AIndex, ABytes);
        return;
    }
    // The byte is the inverse of mpoHidden: 1 when shown, 0 when hidden.
    const quint8 visible = FOptions.Contains(mpoHidden) ? 0 : 1;
    ABytes = WriteToBytes(&visible, 1);
}

void TMathPlaceholderAtom::SetAtomProperty(int AIndex, const QByteArray& ABytes)
{
    if (AIndex != 6) {
        TMathAtom::SetAtomProperty(AIndex, ABytes);
        return;
    }
    quint8 visible = 0;
    ReadFromBytes(ABytes, &visible, 1);
    // Any nonzero byte shows the placeholder; the other option bits are kept.
    FOptions.SetIncluded(mpoHidden, visible == 0);
}

void TMathPlaceholderAtom::Normalize(bool AFlag)
{
    TMathAtom::Normalize(AFlag);
    // Root and force-visible are cleared, while mpoHidden and any unknown bits remain.
    FOptions.Exclude(mpoRoot).Exclude(mpoForceVisible);
}

QString TMathPlaceholderAtom::BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList&,
                                          QStringList& APackages)
{
    QString text;
    // Other dialects write the dotted square as an ordinary character. In native mode, root wins
    // over hidden when both are set.
    if (AMode != lcmNative)
        text = CharToLatex(PlaceholderChar, macOrd, AMode, APackages);
    else if (FOptions.Contains(mpoRoot))
        text = QStringLiteral("\\rootplaceholder");
    else if (FOptions.Contains(mpoHidden))
        text = QStringLiteral("\\hiddenplaceholder");
    else
        text = QStringLiteral("\\placeholder");
    if (AMode == lcmNative)
        text.prepend(GetDelimiterClassLatex(StartsWithLatinLetter(text)));
    return ANeedGroupBraces ? QLatin1Char('{') + text + QLatin1Char('}') : text;
}

QString TMathPlaceholderAtom::BodyToMathML(bool, bool AOfficeStyle, bool AHref)
{
    const QString href = AHref ? GetMathMLHref() : QString();
    // Office-style output or a hidden placeholder gives an empty identifier with no visible mark.
    if (AOfficeStyle || FOptions.Contains(mpoHidden))
        return QStringLiteral("<mi") + href + QStringLiteral("></mi>");
    return QStringLiteral("<mi mathvariant=\"normal\"") + href + QStringLiteral(">&#x2B1A;</mi>");
}

quint16 TMathPlaceholderAtom::LoadData(TValueReader& AReader)
{
    const quint16 version = TMathAtom::LoadData(AReader);
    // Read right after the base data, in the order StoreData writes it.
    FOptions = TMathPlaceholderOptions::FromBits(ReadAtomByte(AReader));
    return version;
}

void TMathPlaceholderAtom::StoreData(TValueWriter& AWriter) const
{
    TMathAtom::StoreData(AWriter);
    WriteAtomByte(AWriter, quint8(FOptions.Bits()));
}

int TMathPlaceholderAtom::SizeOfData() const
{
    return TMathAtom::SizeOfData() + 1;
}
