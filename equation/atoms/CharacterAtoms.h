#pragma once

#include "equation/foundations/MathAtom.h"

#include <QString>

// Registers the number, alpha and ordinary atoms with the atom base.
void RegisterCharacterAtoms();

// The leaves of digits, letters and single symbols. Each spaces as an ordinary atom on both
// sides and is a token: its body is one draw info.

// A run of digits, decimal separators included; mvDefault is upright.
class TMathNumberAtom : public TMathAtom
{
public:
    explicit TMathNumberAtom(TMathAtom* AOwner = nullptr, const QString& ANumber = {},
                             TMathVariant AVariant = mvDefault);
    // One code point, kept as its UTF-16 text.
    TMathNumberAtom(TMathAtom* AOwner, char32_t ANumber, TMathVariant AVariant);

    const QString& Number() const { return FNumber; }
    TMathVariant Variant() const { return FVariant; }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("num"); }
    void Assign(const TMathAtom& ASource) override;

    // More than one code point: a row shows each digit as an atom of its own.
    bool NeedsSplit() const override;
    TMathAtomPtr SplitToList(TMathAtom* AOwner) const override;
    std::vector<TMathAtomPtr> SplitToAtoms() const override;

    TMathAtomClass GetSideClass(int) const override { return macOrd; }
    bool IsToken() const override { return true; }
    bool IsPlainChar() const override { return true; }
    char32_t GetCodePoint() const override;
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;

    TMathVariant GetVariant() const override;
    TMathVariant GetDefVariant() const override { return mvNormal; }
    void SetVariant(TMathVariant AVariant) override;
    void TrySetVariant(TMathVariant AVariant, bool ACombine) override;

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToText() override { return FNumber; }
    void GetOMMLRunProperties(TOMMLRunProperties& AProps) override;
    bool IsPlainRunItem() const override { return !HaveScripts(); }
    QString GetTokenText() const override { return FNumber; }

    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

private:
    QString FNumber;
    TMathVariant FVariant = mvDefault;
};

// One letter; mvDefault shows the letter's own default (italic for Latin and small Greek).
class TMathAlphaAtom : public TMathAtom
{
public:
    explicit TMathAlphaAtom(TMathAtom* AOwner = nullptr, char32_t AValue = 0,
                            TMathVariant AVariant = mvDefault);

    char32_t Value() const { return FValue; }
    TMathVariant Variant() const { return FVariant; }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("alp"); }
    void Assign(const TMathAtom& ASource) override;

    TMathAtomClass GetSideClass(int) const override { return macOrd; }
    bool IsToken() const override { return true; }
    bool IsPlainChar() const override { return true; }
    char32_t GetCodePoint() const override;
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;

    TMathVariant GetVariant() const override;
    TMathVariant GetDefVariant() const override;
    void SetVariant(TMathVariant AVariant) override;
    void TrySetVariant(TMathVariant AVariant, bool ACombine) override;

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToText() override { return GetTokenText(); }
    void GetOMMLRunProperties(TOMMLRunProperties& AProps) override;
    bool IsPlainRunItem() const override { return !HaveScripts(); }
    QString GetTokenText() const override;

    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

private:
    char32_t FValue = 0;
    TMathVariant FVariant = mvDefault;
};

// One symbol drawn as it is, without variants.
class TMathOrdinaryAtom : public TMathAtom
{
public:
    explicit TMathOrdinaryAtom(TMathAtom* AOwner = nullptr, char32_t AValue = 0);

    char32_t Value() const { return FValue; }

    TMathAtomPtr NewAtom(TMathAtom* AOwner) const override;
    QString GetAtomTag() const override { return QStringLiteral("ord"); }
    void Assign(const TMathAtom& ASource) override;

    TMathAtomClass GetSideClass(int) const override { return macOrd; }
    bool IsToken() const override { return true; }
    bool IsPlainChar() const override { return true; }
    char32_t GetCodePoint() const override { return FValue; }
    bool CanSetAtomProperty(int AIndex) const override;
    void GetAtomProperty(int AIndex, QByteArray& ABytes) const override;
    void SetAtomProperty(int AIndex, const QByteArray& ABytes) override;

    quint16 LoadData(TValueReader& AReader) override;
    void StoreData(TValueWriter& AWriter) const override;
    int SizeOfData() const override;

    QString BodyToLatex(bool ANeedGroupBraces, TLatexCompartibleMode AMode, QStringList& ADefines,
                        QStringList& APackages) override;
    QString BodyToMathML(bool ANeedGroupInRow, bool AOfficeStyle, bool AHref) override;
    QString BodyToText() override { return GetTokenText(); }
    bool IsPlainRunItem() const override { return !HaveScripts(); }
    QString GetTokenText() const override;

    std::unique_ptr<TCustomMathViewInfo> CreateViewInfo() override;

private:
    char32_t FValue = 0;
};

// The ending every token's LaTeX body shares: the native delimiter-class prefix, then the
// group braces when asked.
QString TokenLatexEnding(const TMathAtom& AAtom, const QString& ABody, bool ANeedGroupBraces,
                         TLatexCompartibleMode AMode);
// One character as the content of a MathML token element.
QString TokenCharToMathML(char32_t ACode);
