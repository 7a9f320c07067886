/*
 * Tests the tag-name hash, the screen cursor stack and its hook, the integer stack, unique 64-bit
 * id generation and the user-name lookup. The cursor tests share process-wide cursor state, so
 * each one ends by restoring the default cursor or clearing the hook. The id tests pin the clock
 * in SetUp and release the clock and GUID source in TearDown, so later tests see the real platform
 * again.
 */
#include "core/QZSystemHelpers.h"

#include "core/delphi/Exceptions.h"
#include "platform/clock/Clock.h"
#include "platform/ids/UniqueId.h"
#include "platform/user/User.h"

#include <gtest/gtest.h>

// Each single byte is hashed on its own. The expected values include negatives because the result
// is a signed 32-bit integer. Upper- and lower-case letters agree, e.g. 65 and 97 both give 17,
// and 90 and 122 both give 42.
TEST(QZSystemHelpersHash, TableValuesOfSingleBytes)
{
    const struct
    {
        int byte;
        qint32 value;
    } cases[] = {
        {0, 0},      {1, 209},  {31, 239},  {32, -16},   {33, 11},   {34, -14}, {35, 243}, {37, 245},
        {38, -10},   {41, -7},  {42, 250},  {43, 251},   {44, -4},   {45, -3},  {46, 12},  {47, -1},
        {48, 10},    {49, 1},   {58, 10},   {64, 16},    {65, 17},   {90, 42},  {91, 11},  {92, 12},
        {93, 13},    {94, 14},  {95, 13},   {96, 16},    {97, 17},   {122, 42}, {127, 47}, {128, -176},
        {144, -160}, {145, 97}, {151, 103}, {152, -152}, {255, -49},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HashTagNameBytes(QByteArray(1, char(c.byte))), c.value) << c.byte;
}

TEST(QZSystemHelpersHash, StoredValuesAreReproduced)
{
    EXPECT_EQ(HashTagName(QString()), 0);
    EXPECT_EQ(HashTagName(QStringLiteral("abc")), 32226);
    // Upper-case ASCII letters fold before hashing, so this must equal the lower-case result.
    EXPECT_EQ(HashTagName(QStringLiteral("ABC")), 32226);
    EXPECT_EQ(HashTagName(QStringLiteral("xml")), 75235);
    EXPECT_EQ(HashTagName(QStringLiteral("Topic")), HashTagName(QStringLiteral("topic")));
    // Wraps around in 32 bits without complaint.
    EXPECT_EQ(HashTagName(QStringLiteral("The quick brown fox jumps over the lazy dog")), 1490863647);
    // Only ASCII letters fold; other characters hash by their UTF-8 bytes.
    EXPECT_EQ(HashTagName(QString::fromUtf8("Überschrift_1.2")), 1188168573);
}

TEST(QZSystemHelpersCursor, PopRestoresInReverseOrder)
{
    // Start from a known cursor, since the screen cursor is global state that earlier tests may
    // have changed.
    SetScreenCursor(crDefault);
    // Each push saves the current cursor before showing the new one, so pops unwind in reverse
    // order.
    PushCursor(crHourGlass);
    EXPECT_EQ(GetScreenCursor(), crHourGlass);
    PushCursor(crHandPoint);
    EXPECT_EQ(GetScreenCursor(), crHandPoint);
    PopCursor();
    EXPECT_EQ(GetScreenCursor(), crHourGlass);
    PopCursor();
    EXPECT_EQ(GetScreenCursor(), crDefault);
    // An unmatched pop leaves the cursor alone.
    SetScreenCursor(crIBeam);
    PopCursor();
    EXPECT_EQ(GetScreenCursor(), crIBeam);
    SetScreenCursor(crDefault);
}

TEST(QZSystemHelpersCursor, HookReceivesTheCursorNumbers)
{
    TCursor shown = crArrow;
    QList<TCursor> calls;
    // The getter reports the test's own variable and the setter records each change, so calls
    // shows exactly which cursor numbers the push and pop passed through the hook.
    SetScreenCursorHook([&] { return shown; },
                        [&](TCursor cursor) {
                            calls.append(cursor);
                            shown = cursor;
                        });
    PushCursor(crHourGlass);
    PopCursor();
    // Clearing both hooks before the checks returns cursor handling to the built-in state, which
    // then reads as the default cursor.
    SetScreenCursorHook({}, {});
    // The pop sets crArrow because that is what the getter reported when the push saved the
    // previous cursor.
    EXPECT_EQ(calls, (QList<TCursor>{crHourGlass, crArrow}));
    EXPECT_EQ(GetScreenCursor(), crDefault);
}

TEST(QZSystemHelpersCursor, IntegerStack)
{
    TIntegerStack stack;
    stack.Push(1);
    stack.Push(-11);
    EXPECT_EQ(stack.Peek(), -11);
    EXPECT_EQ(stack.Pop(), -11);
    EXPECT_EQ(stack.Pop(), 1);
    EXPECT_EQ(stack.Count(), 0);
    // Popping an empty stack raises the assertion exception instead of returning a value.
    EXPECT_THROW(stack.Pop(), EQZAssertion);
}

class QZSystemHelpersUniqueInt64 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::clock::setNowOverride(QDateTime(QDate(2026, 12, 12), QTime(13, 42, 27)));
    }
    void TearDown() override
    {
        platform::clock::setNowOverride(std::nullopt);
        platform::ids::setGuidSource({});
    }

    // The overridden clock moment written as one run of decimal digits. NewUniqueInt64 adds a
    // non-negative offset to it, so subtracting it isolates that offset.
    static constexpr qint64 kTimeDigits = 12122026134227;
};

TEST_F(QZSystemHelpersUniqueInt64, AddsTheGuidHashToTheTimeDigits)
{
    platform::ids::setGuidSource(
        [] { return QUuid(QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}")); });
    // Hash of "19088743" "35243" "52719" and the bytes 1 35 69 103 137 171 205 239.
    EXPECT_EQ(NewUniqueInt64(), kTimeDigits + 1743790740);
}

TEST_F(QZSystemHelpersUniqueInt64, FallsBackToASmallRandomNumberWithoutAGuid)
{
    // An empty optional means no GUID is available, which forces the random fallback.
    platform::ids::setGuidSource([] { return std::optional<QUuid>(); });
    // Repeated calls check the range, since a single random draw could land inside it by chance.
    for (int i = 0; i < 20; ++i) {
        const qint64 offset = NewUniqueInt64() - kTimeDigits;
        EXPECT_GE(offset, 0);
        EXPECT_LT(offset, 1000);
    }
}

TEST(QZSystemHelpersUser, UserNameComesFromThePlatform)
{
    platform::user::setUserNameOverride(QStringLiteral("translator"));
    EXPECT_EQ(GetWindowsUserName(), QStringLiteral("translator"));
    // Reset the override so later tests read the real user name.
    platform::user::setUserNameOverride(std::nullopt);
}
