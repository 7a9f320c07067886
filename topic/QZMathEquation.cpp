/*
 * Creates equation objects from an installed factory when one is set, and otherwise from the
 * equation engine.
 */
#include "topic/QZMathEquation.h"

#include "topic/QZMathEngineEquation.h"

namespace {

TQZMathEquationFactory& Factory()
{
    static TQZMathEquationFactory factory;
    return factory;
}

} // namespace

void SetMathEquationFactory(TQZMathEquationFactory AFactory)
{
    Factory() = std::move(AFactory);
}

std::unique_ptr<IQZMathEquation> CreateMathEquation()
{
    if (Factory())
        return Factory()();
    return std::make_unique<TQZMathEngineEquation>();
}
