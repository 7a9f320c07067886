/*
 * Tests the scanner that reads one backslash command from a text: its name, an optional [option],
 * the delimiters of infix commands, its braced or single-token parameters, any dimension sizes,
 * and the position where scanning ended. A helper scans from position 2, just after a backslash at
 * position 1, and renders the result or the error as a short string, so each case fits on one
 * line. The non-throwing TryParseFunction and the throwing ParseFunction are both checked to stop
 * at the same error. Entity classification and the environment and command signature tables are
 * checked last.
 */
#include "equation/syntax/FunctionScanner.h"
#include "equation/syntax/FunctionScannerSignature.h"

#include <gtest/gtest.h>

namespace {

// Sets every type from 0 through mftUnknown, so that the scan allows every kind of command.
TMathFunctionTypes AllFunctionKinds()
{
    TMathFunctionTypes kinds;
    for (int kind = 0; kind <= mftUnknown; ++kind)
        kinds.SetIncluded(TMathFunctionType(kind), true);
    return kinds;
}

// Only entities, class entities and codes, the kinds a character list accepts.
const TMathFunctionTypes CharacterListKinds{mftEntity, mftClassEntity, mftCode};

// "name [option] <delimiters> {parameter}... #sizes end N", or "error ID at POSITION".
QString ScanCommand(const QString& S, TMathFunctionTypes AAllowed, bool ATexStyleNumberParse = false)
{
    TParserFunction function(1, ATexStyleNumberParse);
    TParserError error;
    int end = 0;
    // Scanning starts at 2, the character after the leading backslash. end comes back as the
    // 1-based position just after the last character consumed, e.g. 8 for the 7-character \frac12.
    if (!TParserFunction::TryParseFunction(S, AAllowed, 2, end, function, error))
        return QStringLiteral("error %1 at %2").arg(int(error.Code)).arg(error.Position);
    QString text = function.Name();
    // An option position of 0 means that no [option] was read.
    if (function.OptionPosition() != 0)
        text += QStringLiteral(" [%1]").arg(function.Optional());
    if (!function.Delim1().isEmpty())
        text += QStringLiteral(" <%1%2>").arg(function.Delim1(), function.Delim2());
    for (const TParserParam& param : function.Params())
        text += QStringLiteral(" {%1}").arg(param.Text);
    // Only the number of sizes is printed, not their values.
    if (!function.Sizes().isEmpty())
        text += QStringLiteral(" #%1").arg(function.Sizes().size());
    return text + QStringLiteral(" end %1").arg(end);
}

} // namespace

TEST(EqSyntaxFunctionScanner, CommandsReadTheirArgumentsByKind)
{
    // \frac[a]b takes [ as its first parameter because \frac has no option. A missing parameter is
    // left to the parser, so \frac{a} ends at 9 with one parameter. \sqrt x[3] stops after x at 8,
    // since an option only counts before the parameters. An unknown name such as \foo reads no
    // parameters.
    const struct
    {
        const char16_t* text;
        const char* expected;
    } cases[] = {
        {u"\\frac12", "frac {12} end 8"},
        {u"\\frac\\alpha\\beta", "frac {\\alpha} {\\beta} end 17"},
        {u"\\frac ab", "frac {a} {b} end 9"},
        {u"\\frac[a]b", "frac {[} {a} end 8"},
        {u"\\frac%c\n{a}b", "frac {a} {b} end 13"},
        {u"\\frac{a}", "frac {a} end 9"},
        {u"\\sqrt[3]x", "sqrt [3] {x} end 10"},
        {u"\\sqrt x[3]", "sqrt {x} end 8"},
        {u"\\alpha x", "alpha end 7"},
        {u"\\alpha", "alpha end 7"},
        {u"\\foo x", "foo end 5"},
        {u"\\ x", "  end 3"},
        {u"\\\\[2pt] x", "\\ [2pt] end 9"},
        {u"\\kern3pt x", "kern #1 end 9"},
        {u"\\kern{3pt}x", "kern #1 end 11"},
        {u"\\kern 3pt", "kern #1 end 10"},
        {u"\\raise2pt{x}", "raise {x} #1 end 13"},
        {u"\\above 1pt x", "above #1 end 11"},
        {u"\\overwithdelims() x", "overwithdelims <()> end 18"},
        {u"\\abovewithdelims\\langle ] 2pt", "abovewithdelims <\\langle]> #1 end 30"},
        {u"\\toggle{a}{b}\\endtoggle x", "toggle {a} {b} end 24"},
        {u"\\fenced[()]a\\endfenced", "fenced [()] {a} end 23"},
        {u"\\verb|a b|c", "verb {a b} end 11"},
        {u"\\begin{pmatrix}1\\end{pmatrix}x", "begin {1} end 30"},
        {u"\\begin{alignat}{2} a&=b \\end{alignat}", "begin { a&=b } {2} end 38"},
        {u"\\begin{array}[t]{cc}x\\end{array}", "begin [t] {x} {cc} end 33"},
        {u"\\begin{matrix}\\begin{matrix}1\\end{matrix}\\end{matrix}",
         "begin {\\begin{matrix}1\\end{matrix}} end 54"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(ScanCommand(text, AllFunctionKinds()).toStdString(), c.expected) << text.toStdString();
    }
}

TEST(EqSyntaxFunctionScanner, TexStyleNumbersGiveOneDigitPerParameter)
{
    // With TeX-style numbers each digit is a parameter of its own, so \frac12 gives 1 and 2 rather
    // than one parameter 12.
    EXPECT_EQ(ScanCommand(QStringLiteral("\\frac12"), AllFunctionKinds(), true).toStdString(),
              "frac {1} {2} end 8");
}

TEST(EqSyntaxFunctionScanner, ErrorsCarryTheirCodeAndPosition)
{
    // Positions mark where scanning failed, e.g. 7 in \kern 3 pt, the first character of the
    // dimension. A null message leaves the text unchecked.
    const struct
    {
        const char16_t* text;
        TMathErrorId code;
        int position;
        const char* message;
    } cases[] = {
        {u"\\frac\\sin x", meInvalidFunction, 9, "Invalid function \"sin\""},
        {u"\\frac{a", meBraceDoNotClose, 8, "\"}\" expected"},
        {u"\\sqrt[2", meBrace2DoNotClose, 8, "\"]\" expected"},
        {u"\\sqrt[2][3]x", meOnlyOneOptionAllowed, 9, "Only one option parameter is allowed"},
        {u"\\\\[1pt] [2pt]", meOnlyOneOptionAllowed, 9, "Only one option parameter is allowed"},
        {u"\\kern 3 pt", meInvalidDimensionFormat, 7, nullptr},
        {u"\\kern x", meInvalidDimensionFormat, 7, nullptr},
        {u"\\kern 1e9pt", meInvalidDimensionFormat, 7, nullptr},
        {u"\\overwithdelims(", meDelimiterDoNotFound, 17, "Delimiter for infix command required"},
        {u"\\begin{matrix}1", meEnvEndNotFound, 8, "End of environment \"matrix\" required"},
        {u"\\end{matrix}", meEnvEndFound, 6, "Unexpected end of environment \"matrix\" found"},
        {u"\\begin{foo}", meEnvUnsupported, 8, "Environment \"foo\" is not supported"},
        {u"\\begin{Matrix}x\\end{Matrix}", meEnvUnsupported, 8, nullptr},
        {u"\\verb|ab", meVerbEndDoNotFound, 6, "End of \\verb command required"},
        {u"\\toggle{a}", meEndToggleDoNotFound, 11, "End of \\toggle command required"},
        {u"\\fenced a", meEndFencedDoNotFound, 10, "End of \\fenced command required"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        TParserFunction tried(1);
        TParserError error;
        int end = 0;
        ASSERT_FALSE(TParserFunction::TryParseFunction(text, AllFunctionKinds(), 2, end, tried, error));
        EXPECT_EQ(error.Code, c.code);
        EXPECT_EQ(error.Position, c.position);
        if (c.message) {
            EXPECT_EQ(error.Message.toStdString(), c.message);
        }

        // The raising twin stops at the same point with the same message.
        TParserFunction parsed(1);
        try {
            TParserFunction::ParseFunction(text, AllFunctionKinds(), 2, end, parsed);
            // Reaching this line means no exception was thrown, which counts as a failure.
            ADD_FAILURE() << "no exception";
        } catch (const EMathParserException& e) {
            EXPECT_EQ(e.Code(), c.code);
            EXPECT_EQ(e.Position(), c.position);
            EXPECT_EQ(e.Message(), error.Message);
        }
    }
}

TEST(EqSyntaxFunctionScanner, CharacterListsAcceptOnlyEntitiesAndCodes)
{
    // Under the character-list kinds, a command that takes parameters or is unknown fails with
    // code 3 at the last character of its name, e.g. \frac x at 5. Entities and \code pass.
    const struct
    {
        const char16_t* text;
        const char* expected;
    } cases[] = {
        {u"\\alpha,", "alpha end 7"},
        {u"\\code{65}", "code {65} end 10"},
        {u"\\frac x", "error 3 at 5"},
        {u"\\foo,", "error 3 at 4"},
        {u"\\,", "error 3 at 2"},
        // At the very end the name is left to the parser, which reports the missing parameters.
        {u"\\frac", "frac end 6"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(ScanCommand(text, CharacterListKinds).toStdString(), c.expected) << text.toStdString();
    }
}

TEST(EqSyntaxFunctionScanner, EntitiesAreClassifiedInline)
{
    // start is the first character after the backslash, and a rejected entity reports its error at
    // start - 1, the backslash itself.
    const struct
    {
        const char* text;
        int start;
        const char* name;
        int end;
        TMathFunctionType type; // mftUnknown: an error is expected
        TMathErrorId code;
    } cases[] = {
        {"x\\alpha+", 3, "alpha", 8, mftEntity, meInvalidFunction},
        {"\\{", 2, "{", 3, mftEntity, meInvalidFunction},
        {"\\frac", 2, "frac", 6, mftUnknown, meIllegalFunction},
        {"\\foo", 2, "foo", 5, mftUnknown, meInvalidFunction},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int end = 0;
        // ParseEntity only reads the name; classifying it is a separate inline step that has a
        // non-throwing and a throwing form.
        const std::unique_ptr<TParserFunction> entity =
            TParserFunction::ParseEntity(QString::fromLatin1(c.text), c.start, end);
        EXPECT_EQ(entity->Name().toStdString(), c.name);
        EXPECT_EQ(end, c.end);
        TParserError error;
        EXPECT_EQ(entity->TryParseEntityInline(error), c.type != mftUnknown);
        if (c.type != mftUnknown) {
            EXPECT_EQ(entity->Type(), c.type);
            continue;
        }
        EXPECT_EQ(error.Code, c.code);
        EXPECT_EQ(error.Position, c.start - 1);
        // The throwing form must reject the same entity.
        EXPECT_THROW(entity->ParseEntityInline(), EMathParserException);
    }
}

TEST(EqSyntaxFunctionScanner, EnvironmentsAndShapesFollowTheirTables)
{
    // Environment names are looked up case-sensitively: Bmatrix maps to its own entry, while Array
    // is unsupported.
    EXPECT_EQ(GetEnvironmentShape(QStringLiteral("Bmatrix")).Environment, teBBMatrix);
    EXPECT_EQ(GetEnvironmentShape(QStringLiteral("alignat*")).ParameterCount, 2);
    EXPECT_TRUE(GetEnvironmentShape(QStringLiteral("subarray")).AllowOption);
    EXPECT_EQ(GetEnvironmentShape(QStringLiteral("Array")).Environment, teUnsupported);

    const TCommandSignature operatorName = GetCommandSignature(QStringLiteral("operatorname"));
    EXPECT_EQ(operatorName.ParameterCount, 1);
    EXPECT_EQ(GetCommandSignature(QStringLiteral("sin")).ParameterCount, 0);
    const TCommandSignature move = GetCommandSignature(QStringLiteral("raise"));
    // \raise takes a dimension that may be a size or a relative entity, while the infix \over
    // takes none.
    EXPECT_TRUE(move.HasDimension && move.AllowSizeEntity && move.AllowRelativeEntity);
    EXPECT_FALSE(GetCommandSignature(QStringLiteral("over")).HasDimension);
}
