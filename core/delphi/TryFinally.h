#pragma once

#include <optional>
#include <type_traits>
#include <utility>

namespace delphi {

// Runs ABody, then ACleanup, whether ABody returned or raised. Unlike a scope guard the
// cleanup may raise itself: its exception then reaches the caller in place of the body's,
// so a failing handler, reload or report in a cleanup ends at the error report, not the
// process.
template <typename Body, typename Cleanup>
std::invoke_result_t<Body&> TryFinally(Body&& ABody, Cleanup&& ACleanup)
{
    using Result = std::invoke_result_t<Body&>;
    if constexpr (std::is_void_v<Result>) {
        try {
            ABody();
        } catch (...) {
            ACleanup();
            throw;
        }
        ACleanup();
    } else {
        std::optional<Result> result;
        try {
            result.emplace(ABody());
        } catch (...) {
            ACleanup();
            throw;
        }
        ACleanup();
        return std::move(*result);
    }
}

} // namespace delphi
