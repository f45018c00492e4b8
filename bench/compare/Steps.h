// The three kinds of measurement the probe carries out.
#pragma once

#include "Measurement.h"
#include "StampReader.h"

#include <string>

namespace BenchCompare {

// Each reads what a contender that stamps wrote into `stamps` (emptied before the step),
// with times from the step's clock.

// Process start to its first visible top-level window; the contender is ended after (one
// that stamps once its first picture is complete and it waits for input).
Measurement TimeToWindow(const Step& step, const StampReader& stamps);
// Process start to its exit with status 0, installing into `target` (a silent installer).
Measurement InstallSilently(const Step& step, const std::string& target, const StampReader& stamps);
// Our setup driven like a user: from the agreement's "&Next" to the shortcut dialog.
Measurement InstallOurs(const Step& step, const std::string& target, const StampReader& stamps);

// The step's scratch write when it has one (PageCache.h), for the install steps to call
// right before their clock starts; its time goes into `result`.
void PrepareWarm(const Step& step, Measurement& result);

}  // namespace BenchCompare
