/*
 * Provides eqtool's --text command. It pulls the flags out of the arguments and checks what is
 * left. The one remaining text becomes a row of atoms through CreateTextAtomList, which is then
 * written as a document in the chosen form.
 */
#include "equation/atoms/AtomFactory.h"
#include "tools/eqtool/Command.h"
#include "tools/eqtool/DocumentOutputs.h"

namespace {

// --text TEXT [--inline] [--max-width PX] [--gap PX] --out FORM: the characters of TEXT as
// atoms in a document.
int RunText(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments;
    TDocumentOutputOptions options;
    const QString form = TakeOption(rest, QStringLiteral("--out"));
    const QString maxWidth = TakeOption(rest, QStringLiteral("--max-width"));
    const QString gap = TakeOption(rest, QStringLiteral("--gap"));
    // --inline is a bare flag, so every copy of it is removed and any count above zero turns it
    // on.
    options.Inline = rest.removeAll(QStringLiteral("--inline")) > 0;
    bool widthOk = true;
    bool gapOk = true;
    if (!maxWidth.isNull())
        options.MaxWidth = maxWidth.toInt(&widthOk);
    if (!gap.isNull())
        options.Gap = gap.toInt(&gapOk);
    // Checked only after all flags are taken; e.g. --gap 1001 or --max-width -5 prints usage and
    // gives 2, and a missing --out leaves form null, which matches no form.
    if (rest.size() != 1 || !DocumentOutputForms().contains(form) || !widthOk || options.MaxWidth < 0 ||
        !gapOk || options.Gap < 0 || options.Gap > 1000) {
        err << "eqtool: --text TEXT [--inline] [--max-width PX] [--gap PX] --out "
            << DocumentOutputForms().join(u'|') << '\n';
        return 2;
    }
    TMathDocument document;
    document.SetList(CreateTextAtomList(rest.first()));
    document.SetText(rest.first());
    return WriteDocumentOutput(document, form, options, out, err);
}

constexpr Command kDocumentCommands[] = {
    {"--text",
     "TEXT [--inline] [--max-width PX] [--gap PX] --out FORM (FORM: native, classic, classic-body, mathjax, "
     "mathml, mathml-office, omml, text, layout, lines, svg, png; png goes to standard output)",
     1, 9, RunText},
};

} // namespace

std::span<const Command> DocumentCommands()
{
    return kDocumentCommands;
}
