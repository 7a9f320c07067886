/*
 * Checks that parser exceptions keep the error code and the position they are given, format their
 * message text from their arguments, and can be caught as the engine's base exception type.
 */
#include "equation/syntax/MathParserErrors.h"

#include <gtest/gtest.h>

TEST(EqSyntaxParserErrors, ExceptionsKeepCodePositionAndFormattedText)
{
    const EMathParserException plain = EMathParserException::CreateErr(meBraceDoNotClose, 3);
    EXPECT_EQ(plain.Message().toStdString(), "\"}\" expected");
    EXPECT_EQ(plain.Position(), 3);
    EXPECT_EQ(plain.Code(), meBraceDoNotClose);

    const EMathParserException formatted =
        EMathParserException::CreateErrFmt(meInvalidParameters, {1, 2, QStringLiteral("frac")}, 9);
    EXPECT_EQ(formatted.Message().toStdString(),
              "Invalid parameters count (1 found, 2 required) in function \"frac\"");
    EXPECT_EQ(formatted.Position(), 9);

    // The component catches the engine's base class too.
    try {
        // The exception is built from the error that MakeParserError returns. The catch clause
        // uses the base class, so reaching it shows the message is still reachable through that
        // type.
        throw EMathParserException(MakeParserError(meInvalidChar, {QStringLiteral("{")}, 300));
    } catch (const EMathException& e) {
        EXPECT_EQ(e.Message().toStdString(), "Unexpected symbol \"{\"");
    }
}
