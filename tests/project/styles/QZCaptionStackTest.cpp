/*
 * Checks that TQZCaptionStack stacks captions owned by the caller, that Push returns its argument,
 * that order is last in first out, and that Pop or Peek on an empty stack throws EQZAssertion.
 */
#include "project/styles/QZCaptionStack.h"
#include "core/delphi/Exceptions.h"

#include <gtest/gtest.h>

TEST(TQZCaptionStack, KeepsCaptionsItDoesNotOwn)
{
    TQZCaption outer;
    TQZCaption inner;
    TQZCaptionStack stack;
    EXPECT_EQ(stack.Push(&outer), &outer);
    stack.Push(&inner);
    EXPECT_EQ(stack.Peek(), &inner);
    EXPECT_EQ(stack.Pop(), &inner);
    EXPECT_EQ(stack.Pop(), &outer);
    EXPECT_THROW(stack.Pop(), EQZAssertion);
    EXPECT_THROW(stack.Peek(), EQZAssertion);
}
