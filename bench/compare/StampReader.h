// The probe's side of the stamps (StampBlock.h): it makes the block once, empties it before
// each step, and reads what a contender that stamps wrote into it.
#pragma once

#include "StampBlock.h"
#include "Stopwatch.h"

#include <string>

namespace BenchCompare {

class StampReader {
public:
    // Raises std::runtime_error when the block cannot be made.
    StampReader();
    ~StampReader();
    StampReader(const StampReader&) = delete;
    StampReader& operator=(const StampReader&) = delete;

    void Clear() noexcept;
    // Whether the running contender stamps (it stamped its entry).
    bool Stamping() const noexcept { return Reached(BenchStamps::kEntry); }
    bool Reached(BenchStamps::Moment moment) const noexcept;
    // What was stamped, as "key=ms" for each moment reached, in milliseconds from the
    // start of `clock` (negative before it), and "key=count/ms" for each call made;
    // separated by ";", empty when nothing was stamped.
    std::string Text(const bench::Stopwatch& clock) const;

private:
    HANDLE mapping_ = nullptr;
    volatile BenchStamps::Block* block_ = nullptr;
};

}  // namespace BenchCompare
