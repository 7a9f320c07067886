/*
 * Tests the user macro registry. Integer keys map to registered macros, each macro's parameter
 * shape can be queried, and expansion goes either through the macro's procedure or by returning
 * its definition text along with a flag that asks the caller to parse it.
 */
#include "equation/foundations/MathUserMacros.h"

#include <gtest/gtest.h>

TEST(EqFoundationsUserMacros, KeysWithoutEntryExpandToNothing)
{
    // The output variables start with non-default values to show that a key without an entry
    // resets them all: no options, zero parameters, empty text and mustParse false.
    for (const qint32 key : {0, 1, -1, 75}) {
        bool options = true;
        int parameters = -1;
        GetUserMacroParams(key, options, parameters);
        EXPECT_FALSE(options);
        EXPECT_EQ(parameters, 0);
        QString text = QStringLiteral("stale");
        bool mustParse = true;
        ExpandUserMacro(key, QString(), {}, text, mustParse);
        EXPECT_TRUE(text.isEmpty());
        EXPECT_FALSE(mustParse);
    }
}

TEST(EqFoundationsUserMacros, AProcedureWinsOverTheDefinition)
{
    TUserDefinedMacro withProc;
    withProc.MacroName = QStringLiteral("pair");
    withProc.HaveOptions = true;
    withProc.NumberOfParameters = 2;
    // When Proc is set it alone builds the text, with the optional argument first and the
    // parameters joined by commas. Definition is then ignored, and mustParse ends up false.
    withProc.Proc = [](const QString& optional, const QStringList& params) {
        return optional + u'(' + params.join(u',') + u')';
    };
    withProc.Definition = QStringLiteral("ignored");
    TUserDefinedMacro withDefinition;
    withDefinition.NumberOfParameters = 1;
    withDefinition.Definition = QStringLiteral("\\mathbf{#1}");
    RegisterUserMacro(1, withProc);
    RegisterUserMacro(2, withDefinition);

    bool options = false;
    int parameters = 0;
    GetUserMacroParams(1, options, parameters);
    EXPECT_TRUE(options);
    EXPECT_EQ(parameters, 2);
    QString text;
    bool mustParse = true;
    ExpandUserMacro(1, QStringLiteral("f"), {QStringLiteral("a"), QStringLiteral("b")}, text, mustParse);
    EXPECT_EQ(text, QStringLiteral("f(a,b)"));
    EXPECT_FALSE(mustParse);
    // Without a procedure, the definition comes back with #1 left unsubstituted, and mustParse is
    // set so the caller parses the text.
    ExpandUserMacro(2, QString(), {QStringLiteral("x")}, text, mustParse);
    EXPECT_EQ(text, QStringLiteral("\\mathbf{#1}"));
    EXPECT_TRUE(mustParse);
    // Clearing the registry keeps keys 1 and 2 from reaching other tests, which expect them to
    // have no entry.
    ClearUserMacros();
}
