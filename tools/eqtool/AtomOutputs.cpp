/*
 * Writes an atom tree in one of the --out forms. The LaTeX dialects, MathML, OMML and text come
 * straight from the atom, store prints the stored bytes as hex, and layout goes to
 * WriteAtomLayout. The picture forms copy the atom into a new document and pass it to
 * WriteDocumentOutput. StoredAtomBytes chooses between the whole optional-atom record and the
 * atom's own data.
 */
#include "tools/eqtool/AtomOutputs.h"

#include "core/QZComponentStream.h"
#include "core/delphi/MemoryStream.h"
#include "equation/foundations/AtomStreamRecord.h"
#include "tools/eqtool/DocumentOutputs.h"
#include "tools/eqtool/FontOptions.h"

namespace {

QString StoredHexPairs(const TMathAtom& AAtom, TAtomStoreScope AScope)
{
    // Bytes print as upper-case hex pairs split by spaces, e.g. the bytes 0x0a and 0xff print as
    // "0A FF".
    return QString::fromLatin1(StoredAtomBytes(AAtom, AScope).toHex(' ').toUpper());
}

// A LaTeX text with what it needs before it: packages first, then definitions.
QString LatexWithPreamble(TMathAtom& AAtom, TLatexCompartibleMode AMode)
{
    QStringList defines;
    QStringList packages;
    const QString body = AAtom.ToLatex(false, AMode, defines, packages);
    QString text;
    // Packages are printed before definitions, whatever order the LaTeX writer collected them in.
    for (const QString& package : std::as_const(packages))
        text += QStringLiteral("\\usepackage{%1}\n").arg(package);
    for (const QString& define : std::as_const(defines))
        text += define + u'\n';
    return text + body;
}

// A document whose row is a copy of AAtom, or holds a copy of it.
void FillDocumentWithAtom(TMathDocument& ADocument, const TMathAtom& AAtom)
{
    // A list is assigned to the document's row itself, so the document does not get a row nested
    // inside its row.
    if (AAtom.IsAtomList()) {
        ADocument.List().Assign(AAtom);
        return;
    }
    // Any other atom is cloned by NewAtom and Assign, so the document owns a copy and AAtom stays
    // with its caller.
    TMathAtomPtr copy = AAtom.NewAtom(nullptr);
    copy->Assign(AAtom);
    ADocument.List().AddAtom(std::move(copy));
}

} // namespace

QByteArray StoredAtomBytes(const TMathAtom& AAtom, TAtomStoreScope AScope)
{
    delphi::TMemoryStream stream;
    TValueWriter writer(stream);
    if (AScope == TAtomStoreScope::Record)
        StoreAtom(writer, &AAtom);
    else
        AAtom.StoreData(writer);
    return stream.Memory();
}

QStringList AtomOutputForms()
{
    return {QStringLiteral("native"), QStringLiteral("classic"),       QStringLiteral("mathjax"),
            QStringLiteral("mathml"), QStringLiteral("mathml-office"), QStringLiteral("omml"),
            QStringLiteral("text"),   QStringLiteral("store"),         QStringLiteral("layout"),
            QStringLiteral("lines"),  QStringLiteral("svg"),           QStringLiteral("png")};
}

int WriteAtomOutput(TMathAtom& AAtom, const QString& AForm, TAtomStoreScope AScope, QTextStream& out,
                    QTextStream& err)
{
    if (AForm == QLatin1String("native"))
        out << LatexWithPreamble(AAtom, lcmNative) << '\n';
    else if (AForm == QLatin1String("classic"))
        out << LatexWithPreamble(AAtom, lcmClassic) << '\n';
    else if (AForm == QLatin1String("mathjax"))
        out << LatexWithPreamble(AAtom, lcmMathJax) << '\n';
    else if (AForm == QLatin1String("mathml"))
        out << AAtom.ToMathML(false, false) << '\n';
    else if (AForm == QLatin1String("mathml-office"))
        out << AAtom.ToMathML(false, true) << '\n';
    else if (AForm == QLatin1String("omml")) {
        // OMML needs the font family; a null family ends with code 1.
        const QString family = OptionFontFamily(err);
        if (family.isNull())
            return 1;
        out << AAtom.ToOMML(nullptr, false, true, family, FontOptions().FontsizeDouble) << '\n';
    } else if (AForm == QLatin1String("text"))
        out << AAtom.ToText() << '\n';
    else if (AForm == QLatin1String("store"))
        out << StoredHexPairs(AAtom, AScope) << '\n';
    else if (AForm == QLatin1String("layout"))
        return WriteAtomLayout(AAtom, 0, out, err);
    else {
        // The forms left are lines, svg and png, which need a whole document, so the atom is
        // copied into one and written with default document options.
        TMathDocument document;
        FillDocumentWithAtom(document, AAtom);
        return WriteDocumentOutput(document, AForm, TDocumentOutputOptions(), out, err);
    }
    return 0;
}
