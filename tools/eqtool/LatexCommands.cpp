#include "equation/atoms/AtomList.h"
#include "equation/atoms/MathDocumentTexts.h"
#include "equation/syntax/MathContentSingle.h"
#include "equation/syntax/MathEquation.h"
#include "equation/syntax/MathMLDocument.h"
#include "equation/syntax/ParserLexemes.h"
#include "tools/eqtool/AtomOutputs.h"
#include "tools/eqtool/Command.h"
#include "tools/eqtool/EquationOutputs.h"
#include "tools/eqtool/NativeActions.h"
#include "tools/eqtool/PlainArgumentLists.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <optional>

namespace {

enum class TLatexCheck
{
    None,   // parse and write an output
    Parse,  // the equation's own parse, nothing written
    Syntax, // the syntax check alone
};

// One form written for every line of a file, to DIR/<line>.<Suffix>.
struct TLineOutput
{
    QString Form;
    QString Suffix;
};

struct TLatexRequest
{
    QString Text;
    bool FromFile = false;
    bool Multiline = false;
    TLatexCheck Check = TLatexCheck::None;
    QStringList Forms;
    QString OutDir;
    QList<TLineOutput> LineOutputs;
    // --batch: every line reported, "<line> ok" or its error.
    bool Batch = false;
    int Gap = 2;
    // --store or --clipboard in place of --out.
    TNativeAction Action;
};

// What a batch writes of each line, named as outside tools expect the files.
QList<TLineOutput> BatchOutputs()
{
    return {{QStringLiteral("written"), QStringLiteral("native.tex")},
            {QStringLiteral("classic"), QStringLiteral("classic.tex")},
            {QStringLiteral("classic-body"), QStringLiteral("classic-body.tex")},
            {QStringLiteral("mathjax"), QStringLiteral("mathjax.tex")},
            {QStringLiteral("mathml"), QStringLiteral("mml")},
            {QStringLiteral("mathml-office"), QStringLiteral("office.mml")},
            {QStringLiteral("omml"), QStringLiteral("omml")},
            {QStringLiteral("text"), QStringLiteral("txt")},
            {QStringLiteral("svg"), QStringLiteral("svg")},
            {QStringLiteral("png"), QStringLiteral("png")}};
}

// The component hands back a failure's message and position; its own parse of the line also
// gives the code.
std::optional<TParserError> LatexLineError(const QString& ALine)
{
    try {
        TMathEquation::ParseLatexLine(ALine);
    } catch (const EMathParserException& e) {
        return TParserError{e.Code(), e.Message(), e.Position()};
    }
    return std::nullopt;
}

// "line N: " for line N of a text with several lines, nothing for 0.
QString LinePrefix(int ALine)
{
    return ALine > 0 ? QStringLiteral("line %1: ").arg(ALine) : QString();
}

// APrefix + "error CODE at POSITION: TEXT". ACode is empty where the check gives none.
QString ErrorLine(const QString& APrefix, const QString& ACode, int APosition, const QString& AText)
{
    const QString head = ACode.isEmpty() ? QStringLiteral("error") : QStringLiteral("error ") + ACode;
    return APrefix + head + QStringLiteral(" at %1: %2").arg(APosition).arg(AText);
}

// Every line checked, the first failure printed; the exit code. The syntax check gives no
// error code, so its lines leave it out.
int CheckLatex(const TLatexRequest& ARequest, QTextStream& out)
{
    const QStringList lines =
        ARequest.Multiline ? SplitMathLineTexts(ARequest.Text) : QStringList{ARequest.Text};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNumber = lines.size() > 1 ? int(i) + 1 : 0;
        if (ARequest.Check == TLatexCheck::Syntax) {
            QString error;
            int position = 0;
            if (!TMathEquation::SimpleCheckSyntax(lines[i], error, position)) {
                out << ErrorLine(LinePrefix(lineNumber), QString(), position, error) << '\n';
                return 1;
            }
        } else if (const std::optional<TParserError> error = LatexLineError(lines[i])) {
            out << ErrorLine(LinePrefix(lineNumber), QString::number(error->Code), error->Position,
                             error->Message)
                << '\n';
            return 1;
        }
    }
    return 0;
}

// Parses the whole text into AEquation as FromLatex or FromLatexSingleline does; false with
// the error line printed after APrefix, or after the failing line's number when the text had
// several lines.
bool LoadLatex(TMathEquation& AEquation, const QString& AText, bool AMultiline, const QString& APrefix,
               QTextStream& out)
{
    QString error;
    int position = 0;
    int index = 1;
    const bool loaded = AMultiline ? AEquation.FromLatex(AText, index, error, position)
                                   : AEquation.FromLatexSingleline(AText, error, position);
    if (loaded)
        return true;
    const QStringList lines = AMultiline ? SplitMathLineTexts(AText) : QStringList{AText};
    const std::optional<TParserError> detail = LatexLineError(lines.value(index - 1));
    const QString code = detail ? QString::number(detail->Code) : QString();
    out << ErrorLine(lines.size() > 1 ? LinePrefix(index) : APrefix, code, position, error) << '\n';
    return false;
}

// --outdir: every non-blank line of the file is one equation, each of its outputs written to
// DIR/<line>.<suffix>; failing lines are reported and skipped.
int WriteLatexLines(const TLatexRequest& ARequest, QTextStream& out, QTextStream& err)
{
    if (!QDir().mkpath(ARequest.OutDir)) {
        err << "eqtool: cannot make " << ARequest.OutDir << '\n';
        return 1;
    }
    TMathEquation equation;
    int result = 0;
    const QStringList lines = SplitMathLineTexts(ARequest.Text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        const int lineNumber = int(i) + 1;
        const QString prefix =
            ARequest.Batch ? QStringLiteral("%1 ").arg(lineNumber) : LinePrefix(lineNumber);
        if (!LoadLatex(equation, lines[i], false, prefix, out)) {
            result = 1;
            continue;
        }
        for (const TLineOutput& output : ARequest.LineOutputs) {
            QFile file(
                QDir(ARequest.OutDir).filePath(QStringLiteral("%1.%2").arg(lineNumber).arg(output.Suffix)));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                err << "eqtool: cannot write " << file.fileName() << '\n';
                return 1;
            }
            QTextStream stream(&file);
            const int written = WriteEquationOutput(equation, output.Form, ARequest.Gap, stream, err);
            if (written != 0)
                return written;
        }
        if (ARequest.Batch)
            out << prefix << "ok\n";
    }
    return result;
}

int RunLatexRequest(const TLatexRequest& ARequest, QTextStream& out, QTextStream& err)
{
    if (ARequest.Check != TLatexCheck::None)
        return CheckLatex(ARequest, out);
    if (!ARequest.OutDir.isNull())
        return WriteLatexLines(ARequest, out, err);
    TMathEquation equation;
    if (!LoadLatex(equation, ARequest.Text, ARequest.Multiline, QString(), out))
        return 1;
    if (ARequest.Action.IsSet())
        return RunNativeAction(equation, ARequest.Action, out);
    return WriteEquationOutput(equation, ARequest.Forms.first(), ARequest.Gap, out, err);
}

// What a line comes to when written as native text: its atom stream, with plain one-item
// argument lists replaced by their items, and that text.
struct TNativeForm
{
    QByteArray Stream;
    QString Text;
};

// Parses ALine as --latex does; false with the error line in AError.
bool ParseNativeForm(const QString& ALine, TNativeForm& AForm, QString& AError)
{
    TMathEquation equation;
    QString printed;
    QTextStream errors(&printed);
    if (!LoadLatex(equation, ALine, false, QString(), errors)) {
        errors.flush();
        AError = printed.trimmed();
        return false;
    }
    const auto& content = static_cast<const TMathSingleContent&>(equation.Content());
    TMathAtomList comparable;
    comparable.Assign(content.Document().List());
    UnwrapPlainArgumentLists(comparable);
    AForm.Stream = StoredAtomBytes(comparable, TAtomStoreScope::Data);
    AForm.Text = equation.AsLatex(lcmNative);
    return true;
}

// Why ALine does not come back the same from its written native text; null when it does.
QString RoundtripDifference(const QString& ALine)
{
    TNativeForm first;
    QString error;
    if (!ParseNativeForm(ALine, first, error))
        return error;
    TNativeForm again;
    if (!ParseNativeForm(first.Text, again, error))
        return QStringLiteral("written %1 does not parse: %2").arg(first.Text, error);
    if (again.Text != first.Text)
        return QStringLiteral("written %1 parses to written %2").arg(first.Text, again.Text);
    if (again.Stream != first.Stream)
        return QStringLiteral("written %1 parses to another atom stream").arg(first.Text);
    return QString();
}

// Why ALine's MathML does not read back to its native text; null when it does.
QString MathMLRoundtripDifference(const QString& ALine)
{
    TMathEquation written;
    QString printed;
    QTextStream errors(&printed);
    if (!LoadLatex(written, ALine, false, QString(), errors)) {
        errors.flush();
        return printed.trimmed();
    }
    const QString mathml = written.AsMathML(false, false);
    TMathEquation read;
    QString error;
    if (!read.FromMathML(mathml, error))
        return QStringLiteral("%1 does not read: %2").arg(mathml, error);
    const QString expected = written.AsLatex(lcmNative);
    const QString found = read.AsLatex(lcmNative);
    if (found != expected)
        return QStringLiteral("%1 reads as %2").arg(mathml, found);
    return QString();
}

// --roundtrip FILE [--via mathml]: every non-blank line parsed, written as native text (or
// MathML) and read again.
int RunRoundtrip(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments.mid(1);
    const QString via = TakeOption(rest, QStringLiteral("--via"));
    if (!rest.isEmpty() || !(via.isEmpty() || via == QLatin1String("mathml"))) {
        err << "eqtool: --roundtrip FILE [--via mathml]\n";
        return 2;
    }
    QFile source(arguments.first());
    if (!source.open(QIODevice::ReadOnly)) {
        err << "eqtool: cannot read " << source.fileName() << '\n';
        return 2;
    }
    const QStringList lines = SplitMathLineTexts(QString::fromUtf8(source.readAll()));
    int texts = 0;
    int differing = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        ++texts;
        const QString difference =
            via.isEmpty() ? RoundtripDifference(lines[i]) : MathMLRoundtripDifference(lines[i]);
        if (difference.isNull())
            continue;
        ++differing;
        out << "differs " << i + 1 << ": " << lines[i] << "\n  " << difference << '\n';
    }
    out << "roundtrip: " << texts << " texts, " << differing << " differ\n";
    return differing > 0 ? 1 : 0;
}

// --mathml FILE [--out FORM]: the file's MathML read into an equation, written as the native
// syntax unless another form is asked; a reader error prints its text and gives 1.
int RunMathML(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QStringList rest = arguments.mid(1);
    QString form = TakeOption(rest, QStringLiteral("--out"));
    if (form.isEmpty())
        form = QStringLiteral("written");
    if (!rest.isEmpty() || !EquationOutputForms().contains(form)) {
        err << "eqtool: --mathml FILE [--out FORM] (FORM: " << EquationOutputForms().join(QStringLiteral(", "))
            << ")\n";
        return 2;
    }
    QFile source(arguments.first());
    if (!source.open(QIODevice::ReadOnly)) {
        err << "eqtool: cannot read " << source.fileName() << '\n';
        return 2;
    }
    const QByteArray bytes = source.readAll();
    QStringDecoder decoder(DetectXMLEncoding(bytes), QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    TMathEquation equation;
    QString error;
    if (!equation.FromMathML(text, error)) {
        out << error << '\n';
        return 1;
    }
    return WriteEquationOutput(equation, form, 2, out, err);
}

int LatexUsage(QTextStream& err)
{
    err << "eqtool: (--latex TEXT | --latex-file FILE) [--multiline] [--check | --simple-check] [--gap PX] "
           "--out FORM, or (--latex TEXT | --latex-file FILE) [--multiline] "
           "(--store FILE [--no-properties] | --clipboard), or --latex-file FILE --out FORM[,FORM...] "
           "--outdir DIR, or --batch FILE --outdir DIR [--gap PX] (FORM: "
        << EquationOutputForms().join(QStringLiteral(", ")) << ")\n";
    return 2;
}

// Reads the request out of the arguments; false when they do not make one.
bool TakeLatexRequest(QStringList AArguments, TLatexRequest& ARequest, QTextStream& err)
{
    const QString text = TakeOption(AArguments, QStringLiteral("--latex"));
    const QString latexFile = TakeOption(AArguments, QStringLiteral("--latex-file"));
    const QString batchFile = TakeOption(AArguments, QStringLiteral("--batch"));
    const QString file = batchFile.isNull() ? latexFile : batchFile;
    const QString forms = TakeOption(AArguments, QStringLiteral("--out"));
    const QString gap = TakeOption(AArguments, QStringLiteral("--gap"));
    ARequest.OutDir = TakeOption(AArguments, QStringLiteral("--outdir"));
    ARequest.Multiline = AArguments.removeAll(QStringLiteral("--multiline")) > 0;
    const bool check = AArguments.removeAll(QStringLiteral("--check")) > 0;
    const bool simpleCheck = AArguments.removeAll(QStringLiteral("--simple-check")) > 0;
    ARequest.Check = check ? TLatexCheck::Parse : simpleCheck ? TLatexCheck::Syntax : TLatexCheck::None;
    bool gapOk = true;
    if (!gap.isNull())
        ARequest.Gap = gap.toInt(&gapOk);
    if (!TakeNativeAction(AArguments, ARequest.Action) || !AArguments.isEmpty() ||
        text.isNull() == file.isNull() || (check && simpleCheck) || !gapOk || ARequest.Gap < 0 ||
        ARequest.Gap > 1000 || !(latexFile.isNull() || batchFile.isNull()))
        return false;
    ARequest.FromFile = !file.isNull();
    ARequest.Text = text;
    if (ARequest.FromFile) {
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly)) {
            err << "eqtool: cannot read " << file << '\n';
            return false;
        }
        ARequest.Text = QString::fromUtf8(source.readAll());
    }
    if (ARequest.Action.IsSet())
        return ARequest.Check == TLatexCheck::None && forms.isNull() && ARequest.OutDir.isNull() &&
               batchFile.isNull();
    if (ARequest.Check != TLatexCheck::None)
        return forms.isNull() && ARequest.OutDir.isNull() && batchFile.isNull();
    if (!batchFile.isNull()) {
        ARequest.Batch = true;
        ARequest.LineOutputs = BatchOutputs();
        return forms.isNull() && !ARequest.OutDir.isNull() && !ARequest.Multiline;
    }
    ARequest.Forms = forms.split(u',');
    for (const QString& form : std::as_const(ARequest.Forms)) {
        if (!EquationOutputForms().contains(form))
            return false;
    }
    // Several forms only go to files; a file of lines holds one equation a line.
    if (ARequest.OutDir.isNull())
        return ARequest.Forms.size() == 1;
    for (const QString& form : std::as_const(ARequest.Forms))
        ARequest.LineOutputs.append({form, form});
    return ARequest.FromFile && !ARequest.Multiline;
}

// Each command name is also a flag of the one request: "--check --latex TEXT" reads as
// "--latex TEXT --check".
int RunLatex(const QString& AFlag, const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    TLatexRequest request;
    if (!TakeLatexRequest(QStringList{AFlag} + arguments, request, err))
        return LatexUsage(err);
    return RunLatexRequest(request, out, err);
}

constexpr Command kLatexCommands[] = {
    {"--latex",
     "TEXT [--multiline] [--gap PX] --out FORM: linear syntax made into an equation (FORM: the forms of "
     "--text with native as the equation's own text, written as the native syntax the writer gives, "
     "bitmap, and qemm as the bytes of the native stream); a parse error prints \"error CODE at "
     "POSITION: TEXT\" and gives 1; or TEXT [--multiline] (--store FILE [--no-properties] | --clipboard) as "
     "for --empty",
     1, 9,
     [](const QStringList& arguments, QTextStream& out, QTextStream& err) {
         return RunLatex(QStringLiteral("--latex"), arguments, out, err);
     }},
    {"--latex-file",
     "FILE [--multiline] [--gap PX] --out FORM: the text of FILE as --latex; or FILE --out FORM[,FORM...] "
     "--outdir DIR: each line an equation, written to DIR/LINE.FORM",
     1, 9,
     [](const QStringList& arguments, QTextStream& out, QTextStream& err) {
         return RunLatex(QStringLiteral("--latex-file"), arguments, out, err);
     }},
    {"--batch",
     "FILE --outdir DIR [--gap PX]: each line of FILE an equation, written to DIR/LINE.native.tex (the "
     "written native syntax), LINE.classic.tex (a whole LaTeX document), LINE.classic-body.tex, "
     "LINE.mathjax.tex, LINE.mml, LINE.office.mml, LINE.omml, LINE.txt, LINE.svg and LINE.png; prints "
     "\"LINE ok\" or \"LINE error CODE at POSITION: TEXT\" for every line and gives 1 when one failed",
     3, 5,
     [](const QStringList& arguments, QTextStream& out, QTextStream& err) {
         return RunLatex(QStringLiteral("--batch"), arguments, out, err);
     }},
    {"--roundtrip",
     "FILE: each line of FILE parsed, written as native text and parsed again; prints \"differs LINE: "
     "TEXT\" and the reason for every line whose atom streams or written texts differ or that does not "
     "parse, then \"roundtrip: N texts, M differ\"; gives 1 when one differs. The streams are compared "
     "with every one-item list that carries nothing of its own (no style, colour, size, font, alignment, "
     "link, tooltip or script) and is not an item of a row replaced by its item, since the writer writes "
     "each argument as one group: \"x^2\" and \"x^{2}\" are one equation, while \"{+}\" in a row stays "
     "a list. With --via mathml each line is written as MathML and read back instead, and its "
     "written native text compared",
     1, 3, RunRoundtrip},
    {"--mathml",
     "FILE [--out FORM]: the MathML of FILE read into an equation, then written as --latex writes it "
     "(the written native syntax without --out); a reader error prints its text and gives 1",
     1, 3, RunMathML},
    {"--check", "(--latex TEXT | --latex-file FILE) [--multiline]: the equation's parse alone", 2, 3,
     [](const QStringList& arguments, QTextStream& out, QTextStream& err) {
         return RunLatex(QStringLiteral("--check"), arguments, out, err);
     }},
    {"--simple-check", "(--latex TEXT | --latex-file FILE) [--multiline]: the syntax check alone", 2, 3,
     [](const QStringList& arguments, QTextStream& out, QTextStream& err) {
         return RunLatex(QStringLiteral("--simple-check"), arguments, out, err);
     }},
};

} // namespace

std::span<const Command> LatexCommands()
{
    return kLatexCommands;
}
