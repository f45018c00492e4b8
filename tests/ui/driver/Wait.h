// Bounded polling: every wait of the UI driver ends by a deadline, so a hung or missing
// window fails a check instead of hanging the run.
#pragma once

#include <windows.h>

#include <chrono>

namespace UiDriver {

using namespace std::chrono_literals;
using Duration = std::chrono::milliseconds;

// How long a window may take to appear, change or go away under Wine. Only a failing check
// waits this long; a machine busy with a parallel build has kept Wine 10's first paint of a
// session off the screen for over 20 s.
inline constexpr Duration kWindowTimeout = 40s;
// How long to watch for something that must not happen (a key that must do nothing).
inline constexpr Duration kQuietPeriod = 400ms;

// Polls `condition` until it holds or `timeout` passes; answers whether it held.
template <typename Condition>
bool WaitUntil(Condition condition, Duration timeout = kWindowTimeout, Duration poll = 20ms) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        ::Sleep(static_cast<DWORD>(poll.count()));
    }
}

// Polls until `produce` answers something that converts to true; answers the last value.
template <typename Produce>
auto WaitFor(Produce produce, Duration timeout = kWindowTimeout, Duration poll = 20ms) {
    decltype(produce()) value{};
    WaitUntil([&] { return static_cast<bool>(value = produce()); }, timeout, poll);
    return value;
}

}  // namespace UiDriver
