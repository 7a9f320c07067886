/*
 * Tests TQZBoundHandler, a callable that wraps an object-method pair, a free function or any other
 * callable. Equality needs both the same method and the same object, while SameMethod compares
 * only the method. Plain lambdas compare equal only to their own copies. A default handler equals
 * a null one and tests false.
 */
#include "core/QZBoundHandler.h"

#include <gtest/gtest.h>

namespace {

struct TCounter
{
    int Value = 0;
    // Returns the new running total, so a call through a handler shows the change.
    int Add(int amount) { return Value += amount; }
    int Sub(int amount) { return Value -= amount; }
    int Peek(int offset) const { return Value + offset; }
};

int Twice(int value)
{
    return value * 2;
}

using THandler = TQZBoundHandler<int(int)>;

} // namespace

TEST(QZBoundHandler, SameOnlyForSameMethodAndObject)
{
    TCounter a;
    TCounter b;

    EXPECT_TRUE(THandler::bind(&a, &TCounter::Add) == THandler::bind(&a, &TCounter::Add));
    EXPECT_FALSE(THandler::bind(&a, &TCounter::Add) == THandler::bind(&b, &TCounter::Add));
    EXPECT_FALSE(THandler::bind(&a, &TCounter::Add) == THandler::bind(&a, &TCounter::Sub));
    EXPECT_TRUE(THandler::bind(&Twice) == THandler::bind(&Twice));
    // A default-built handler and one built from nullptr are both empty and compare equal.
    EXPECT_TRUE(THandler() == THandler(nullptr));
}

TEST(QZBoundHandler, SameMethodIgnoresTheObject)
{
    TCounter a;
    TCounter b;
    const THandler plain = [](int value) {
        return value;
    };

    // SameMethod ignores which object is bound, so a and b match as long as both use Add.
    EXPECT_TRUE(SameMethod(THandler::bind(&a, &TCounter::Add), THandler::bind(&b, &TCounter::Add)));
    EXPECT_FALSE(SameMethod(THandler::bind(&a, &TCounter::Add), THandler::bind(&a, &TCounter::Sub)));
    EXPECT_TRUE(SameMethod(plain, THandler(plain)));
    EXPECT_FALSE(SameMethod(plain, THandler::bind(&Twice)));
}

TEST(QZBoundHandler, CallsTheBoundMethod)
{
    TCounter counter;
    const THandler add = THandler::bind(&counter, &TCounter::Add);
    // The const object pointer selects the const member Peek. After add(5) the counter holds 5, so
    // peek(1) gives 6.
    const THandler peek = THandler::bind(static_cast<const TCounter*>(&counter), &TCounter::Peek);

    EXPECT_EQ(add(5), 5);
    EXPECT_EQ(peek(1), 6);
    EXPECT_EQ(THandler::bind(&Twice)(4), 8);
    EXPECT_EQ(add.Object(), &counter);
    EXPECT_FALSE(THandler());
}

TEST(QZBoundHandler, PlainCallablesAreSameOnlyAsTheirCopies)
{
    const THandler first = [](int value) {
        return value;
    };
    const THandler copy = first;
    const THandler second = [](int value) {
        return value;
    };

    EXPECT_TRUE(first == copy);
    // Two lambdas with identical bodies are still different handlers. Only copying keeps the
    // identity.
    EXPECT_FALSE(first == second);
    EXPECT_FALSE(first == THandler());
}
