/*
 * Reads built-in and user macro commands by building the expansion text, parsing it as a child
 * group of the command, and later turning that group into the command's atom. ReadMacro and
 * ReadUserMacro both go through SubstituteMacroParams, which records where each parameter's text
 * lands in the expansion, and ParseExpansion, which stores those spans on the command before
 * parsing. PointErrorsAtSource wraps both the parse and BuildMacro, so any parser error raised
 * inside the expansion is thrown again at a position mapped back through the stored spans.
 */
#include "equation/syntax/ParserCommandMacros.h"

#include "equation/foundations/MathUserMacros.h"
#include "equation/syntax/AtomListBuilder.h"
#include "equation/syntax/ParserChar.h"
#include "equation/syntax/ParserCommandRules.h"

// Macros: the expansion is parsed as a group of its own, whose atom is the command's atom.

namespace {

// An expansion's text is not in the parsed text: an error inside it points at the parameter
// text it came from, else at the macro command.
int SourcePosition(const TParserCommand& ACommand, const TParserGroup& AExpansion, int APosition)
{
    // Turns an absolute error position into an offset in the expansion text, counted from one past
    // the group's position; e.g. a group at 10 and an error at 14 give index 3, and a span {Start
    // 2, Length 4, SourcePosition 50} maps that to 50 + 3 - 2 = 51.
    const int index = APosition - AExpansion.Position() - 1;
    // Spans are half-open, from Start up to but not including Start + Length, and the first span
    // that holds the index wins.
    for (const TMacroParamSpan& span : ACommand.Values().MacroParamSpans) {
        if (index >= span.Start && index < span.Start + span.Length)
            return span.SourcePosition + index - span.Start;
    }
    // The offset falls in the definition's own text, which has no place in the parsed text.
    return ACommand.Position();
}

template <typename TAction>
void PointErrorsAtSource(const TParserCommand& ACommand, const TParserGroup& AExpansion, TAction AAction)
{
    try {
        // Only EMathParserException is remapped; its code and message are kept, and any other
        // exception passes through unchanged.
        AAction();
    } catch (const EMathParserException& e) {
        throw EMathParserException(
            TParserError{e.Code(), e.Message(), SourcePosition(ACommand, AExpansion, e.Position())});
    }
}

void ParseExpansion(TParserCommand& ACommand, const TMacroExpansion& AExpansion)
{
    const QList<TParserParam>& params = ACommand.Params();
    // With parameters, the group sits one before the first parameter, which is the origin
    // SourcePosition measures offsets from.
    const int position = params.isEmpty() ? ACommand.Position() : params.first().Position - 1;
    // Must be stored before the parse below, because SourcePosition reads the spans from the
    // command while errors are being mapped.
    ACommand.Values().MacroParamSpans = AExpansion.ParamSpans;
    ACommand.Owner()->CountMacroExpansion(ACommand.Name(), ACommand.Position());
    auto group = std::make_unique<TParserGroup>(ACommand.Owner(), position);
    PointErrorsAtSource(ACommand, *group, [&] { TParserGroup::ParseExpression(AExpansion.Text, *group); });
    // Added only after a successful parse; BuildMacro reads Groups().front() as this expansion.
    ACommand.AddGroup(std::move(group));
}

// \genfrac takes amsmath's style digits (0 display, 1 text, 2 script, 3 scriptscript); the
// \commonfrac it expands to has its own (0 display, 2 tiny, anything else normal), so every
// smaller style becomes the tiny one.
QList<TParserParam> GenfracParamsForCommonFrac(QList<TParserParam> AParams)
{
    // The fourth parameter, index 3; e.g. a style of " 3 " trims to "3" and becomes "2", while "0"
    // and any other text pass through unchanged.
    constexpr int StyleParam = 3;
    if (AParams.size() > StyleParam) {
        const QString style = AParams[StyleParam].Text.trimmed();
        if (style == u"1" || style == u"2" || style == u"3")
            AParams[StyleParam].Text = QStringLiteral("2");
    }
    // AParams is a copy, so the command's own parameters keep the original digit.
    return AParams;
}

void ReadMacro(TParserCommand& ACommand)
{
    const QString definition = GetMacroDefinition(ACommand.OrdValue());
    // Without parameters the definition is parsed verbatim, with no substitution, no comment
    // stripping and no spans.
    if (ACommand.Params().isEmpty()) {
        ParseExpansion(ACommand, {definition, {}});
        return;
    }
    const QList<TParserParam> params =
        ACommand.Name() == u"genfrac" ? GenfracParamsForCommonFrac(ACommand.Params()) : ACommand.Params();
    ParseExpansion(ACommand, SubstituteMacroParams(definition, params, ACommand.Position()));
}

void ReadUserMacro(TParserCommand& ACommand)
{
    QStringList params;
    for (const TParserParam& param : ACommand.Params())
        params.append(param.Text);
    QString text;
    bool mustSubstitute = false;
    ExpandUserMacro(ACommand.OrdValue(), ACommand.Optional(), params, text, mustSubstitute);
    // Substitution runs only when the expansion asks for it and parameters exist; otherwise errors
    // in the text point at the command.
    if (mustSubstitute && !params.isEmpty())
        ParseExpansion(ACommand, SubstituteMacroParams(text, ACommand.Params(), ACommand.Position()));
    else
        ParseExpansion(ACommand, {text, {}});
}

bool BuildMacro(TParserCommand& ACommand, TGroupStackProperties& Stack, TMathAtomPtr& Atom)
{
    TParserGroup& expansion = *ACommand.Groups().front();
    PointErrorsAtSource(ACommand, expansion, [&] { Atom = GroupToAtom(expansion, true, Stack); });
    return true;
}

} // namespace

TMacroExpansion SubstituteMacroParams(const QString& ADefinition, const QList<TParserParam>& AParams,
                                      int APosition)
{
    TMacroExpansion expansion;
    const int length = int(ADefinition.size());
    // i is one-based, so the current character is ADefinition[i - 1].
    int i = 1;
    while (i <= length) {
        const QChar ch = ADefinition[i - 1];
        if (TParserChar::IsBackSlash(ch)) {
            // The backslash and the character after it are copied together, so an escaped "#" or
            // "%" is taken neither as a parameter nor as a comment.
            expansion.Text += ADefinition.mid(i - 1, 2);
            i += 2;
        } else if (TParserChar::IsCommentStart(ch)) {
            // SkipComment moves i past the comment; nothing of it is copied.
            TParserChar::SkipComment(ADefinition, i, i);
        } else if (ch == u'#') {
            const QChar digit = TParserChar::At(ADefinition, i + 1);
            // "#0", "##" and "#a" are all rejected.
            if (digit < u'1' || digit > u'9')
                throw EMathParserException::CreateErrFmt(meInvalidMacroDefinition, {ADefinition}, APosition);
            // E.g. "#3" gives index 2, the third parameter; one not given inserts nothing and
            // records no span.
            const int index = digit.unicode() - u'1';
            if (index < AParams.size()) {
                const TParserParam& param = AParams[index];
                // E.g. "\frac{#1}{2}" with "x+y" at 40: six characters are already copied, so the
                // span is {6, 3, 40}.
                expansion.ParamSpans.append(
                    {int(expansion.Text.size()), int(param.Text.size()), param.Position});
                expansion.Text += param.Text;
            }
            i += 2;
        } else {
            expansion.Text += ch;
            ++i;
        }
    }
    return expansion;
}

void AddMacroCommandRules(TCommandKindRules& ARules)
{
    ARules[mftMacros] = {ReadMacro, BuildMacro};
    ARules[mftUserMacros] = {ReadUserMacro, BuildMacro};
}
