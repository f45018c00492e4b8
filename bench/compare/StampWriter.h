// The writing side of the stamps (StampBlock.h), for the bench builds that stamp: the
// block is opened once at entry; without the probe's block every stamp goes nowhere.
#pragma once

#include "StampBlock.h"

namespace BenchStamps {

LONGLONG Now() noexcept;
void OpenBlock() noexcept;
bool Reached(Moment moment) noexcept;
// The moment's first time only, or its latest.
void MarkFirst(Moment moment, LONGLONG ticks = Now()) noexcept;
void MarkLatest(Moment moment, LONGLONG ticks = Now()) noexcept;
void AddCall(Call call, LONGLONG ticks) noexcept;
// Marks the first paint done once, after the show, no window of the thread waits to be
// painted; a window painted at once or through the message loop alike.
void MarkIfPainted() noexcept;
// Forgets the calls timed so far: what follows is timed on its own.
void ClearCalls() noexcept;

// Times its own life as one call of `call`.
class TimedCall {
public:
    explicit TimedCall(Call call) noexcept : call_(call), start_(Now()) {}
    ~TimedCall() { AddCall(call_, Now() - start_); }
    TimedCall(const TimedCall&) = delete;
    TimedCall& operator=(const TimedCall&) = delete;

private:
    Call call_;
    LONGLONG start_;
};

}  // namespace BenchStamps
