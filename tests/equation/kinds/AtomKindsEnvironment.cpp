#include "equation/atoms/MathAtomKinds.h"

#include <gtest/gtest.h>

namespace {

// The suites test the kinds as the program uses them: registered once before any test.
class TAtomKindsEnvironment : public testing::Environment
{
public:
    void SetUp() override { RegisterMathAtomKinds(); }
};

const testing::Environment* const kAtomKindsEnvironment =
    testing::AddGlobalTestEnvironment(new TAtomKindsEnvironment);

} // namespace
