#pragma once

#include "core/QZSet.h"
#include "equation/foundations/MathAtom.h"

// Registers the placeholder with the atom base.
void RegisterPlaceholderAtom();

enum TMathPlaceholderOption : quint8
{
    mpoHidden,
    mpoRoot,
    mpoForceVisible,
};
// Eight bits, so that bits the program does not know store back as they came.
using TMathPlaceholderOptions = TQZSet<TMathPlaceholderOption, 8>;

// An empty slot of an equation. It takes the room of the dotted square U+2B1A and shows it
// only when asked to.
class TMathPlaceholderAtom : public TMathAtom
{
public:
    explicit TMathPlaceholderAtom(TMathAtom* AOwner = nullptr) : TMathAtom(AOwner) {}
    TMathPlaceholderAtom(TMathAtom* AOwner, TMathPlaceholderOptions AOptions)
        : TMathAtom(AOwner), FOptions(AOptions)
    {}

    static constexpr char32_t PlaceholderChar = 0x2B1A;

    TMathPlaceholderOptions Options() const { return FOptions; }
    // Shown while an equation is edited: not hidden, and not in a matrix that hides them.
    bool IsShownWhileEditing() const;
    // Shown outside editing: force-visible, and not in a matrix that hides them.
    bool IsShownOutsideEditing() const;

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("plh"); }
    void Assign(const TMathAtom& ASource) override;
    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

    TMathAtomClass GetSideClass(int /*ASide*/) const override { return macOrd; }
    bool IsToken() const override { return true; }
    bool IsPlaceholder() const override { return true; }
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;
    void Normalize(bool AFlag) override;
    bool IsPlainRunItem() const override { return !HaveScripts(); }

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

private:
    bool MatrixShowsPlaceholders() const;

    TMathPlaceholderOptions FOptions;
};
