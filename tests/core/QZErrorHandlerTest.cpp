/*
 * Tests TQZErrorHandler, which holds the last error as a type_info pointer, a text and a code. The
 * False forms set the error and return false, while True and Clear reset it and return true.
 * ApplyFrom copies the state from an exception or from another handler. ExceptionClass points to
 * the dynamic type of the exception, or is null when the error was set from plain text.
 */
#include "core/QZErrorHandler.h"

#include "core/delphi/Exceptions.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(QZErrorHandler, FalseWithTextHoldsTheErrorUntilCleared)
{
    TQZErrorHandler error;
    // False returns false, so a failing call can return its result directly.
    EXPECT_FALSE(error.False(QStringLiteral("disk full"), 28));
    EXPECT_FALSE(error.IsOk());
    EXPECT_EQ(error.ExceptionClass, nullptr);
    EXPECT_EQ(error.ExceptionText, QStringLiteral("disk full"));
    EXPECT_EQ(error.ExceptionCode, 28);

    // Clear empties the text, zeroes the code and returns true.
    EXPECT_TRUE(error.Clear());
    EXPECT_TRUE(error.IsOk());
    EXPECT_TRUE(error.ExceptionText.isEmpty());
    EXPECT_EQ(error.ExceptionCode, 0);
}

TEST(QZErrorHandler, TrueClearsLikeClear)
{
    TQZErrorHandler error;
    error.False(QStringLiteral("x"), 3);
    EXPECT_TRUE(error.True());
    EXPECT_TRUE(error.IsOk());
    EXPECT_EQ(error.ExceptionCode, 0);
}

TEST(QZErrorHandler, ExceptionFormsKeepTheDynamicClassAndMessage)
{
    const EConvertError ownError(QStringLiteral("'abc' is not a valid number"));
    // Passing the error through a base reference checks that the stored class is the dynamic type
    // EConvertError, not EQZException.
    const EQZException& asRoot = ownError;
    TQZErrorHandler error;
    EXPECT_FALSE(error.False(asRoot, 7));
    EXPECT_EQ(*error.ExceptionClass, typeid(EConvertError));
    EXPECT_EQ(error.ExceptionText, QStringLiteral("'abc' is not a valid number"));
    EXPECT_EQ(error.ExceptionCode, 7);

    // A standard exception gives code 0, and its what() text is decoded so the non-ASCII letters
    // survive.
    EXPECT_FALSE(error.ApplyFrom(std::runtime_error("Grüße")));
    EXPECT_EQ(*error.ExceptionClass, typeid(std::runtime_error));
    EXPECT_EQ(error.ExceptionText, QStringLiteral("Grüße"));
    EXPECT_EQ(error.ExceptionCode, 0);
}

TEST(QZErrorHandler, ApplyFromSourceCopiesAndReportsTheSourceState)
{
    TQZErrorHandler failed;
    failed.False(QStringLiteral("locked"), 33);
    TQZErrorHandler target;
    EXPECT_FALSE(target.ApplyFrom(failed));
    EXPECT_EQ(target.ExceptionText, QStringLiteral("locked"));
    EXPECT_EQ(target.ExceptionCode, 33);

    // Applying a clean handler resets the target and returns true. False(handler), by contrast,
    // returns false even though it also copies the clean state.
    const TQZErrorHandler clean;
    EXPECT_TRUE(target.ApplyFrom(clean));
    EXPECT_TRUE(target.IsOk());

    target.False(QStringLiteral("old"), 1);
    EXPECT_FALSE(target.False(clean));
    EXPECT_TRUE(target.IsOk());
}

TEST(QZErrorHandler, SetErrorKeepsTheCode)
{
    TQZErrorHandler error;
    error.False(QStringLiteral("first"), 5);
    // SetError replaces the class and text but keeps the code of 5 from the earlier False.
    error.SetError(&typeid(EStreamError), QStringLiteral("second"));
    EXPECT_FALSE(error.IsOk());
    EXPECT_EQ(*error.ExceptionClass, typeid(EStreamError));
    EXPECT_EQ(error.ExceptionText, QStringLiteral("second"));
    EXPECT_EQ(error.ExceptionCode, 5);
}

TEST(QZErrorHandler, FormattingFormFillsThePlaceholders)
{
    TQZErrorHandler error;
    // The %s placeholders are filled from the list, in order.
    EXPECT_FALSE(error.False(QStringLiteral("Cannot open '%s'"), {QStringLiteral("topic.xml")}, 2));
    EXPECT_EQ(error.ExceptionText, QStringLiteral("Cannot open 'topic.xml'"));
    EXPECT_EQ(error.ExceptionClass, nullptr);
    EXPECT_EQ(error.ExceptionCode, 2);
}
