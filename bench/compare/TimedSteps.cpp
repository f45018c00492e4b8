// Time to first window and silent installation: the contender is only started and watched.
#include "ChildProcess.h"
#include "PageCache.h"
#include "Steps.h"

#include <algorithm>

namespace BenchCompare {

namespace {
constexpr DWORD kWindowDeadlineMs = 60'000;
constexpr DWORD kInstallDeadlineMs = 900'000;
// A contender that stamps is left running after its window shows until its first picture
// is complete and it waits for input, at most this long each.
constexpr ULONGLONG kPaintDeadlineMs = 5'000;
}  // namespace

void PrepareWarm(const Step& step, Measurement& result) {
    if (step.scratchBytes > 0)
        result.scratchMilliseconds = WriteAndDeleteScratch(step.scratchFolder, step.scratchBytes);
}

Measurement TimeToWindow(const Step& step, const StampReader& stamps) {
    Measurement result;
    ChildProcess child(step.exe, step.args);
    const ULONGLONG deadline = ::GetTickCount64() + kWindowDeadlineMs;
    for (;;) {
        if (child.VisibleWindow()) {
            result.milliseconds = child.Clock().Milliseconds();
            result.status = "ok";
            if (stamps.Stamping()) {
                const ULONGLONG painted = ::GetTickCount64() + kPaintDeadlineMs;
                while (!stamps.Reached(BenchStamps::kFirstPaintDone) && ::GetTickCount64() < painted &&
                       ::WaitForSingleObject(child.Handle(), 1) == WAIT_TIMEOUT) {
                }
                ::WaitForInputIdle(child.Handle(), static_cast<DWORD>(kPaintDeadlineMs));
                result.stamps = stamps.Text(child.Clock());
            }
            return result;
        }
        if (::WaitForSingleObject(child.Handle(), 1) == WAIT_OBJECT_0) {
            result.note = "ended with status " + std::to_string(child.ExitCode()) + " before showing a window";
            return result;
        }
        if (::GetTickCount64() >= deadline) {
            result.note = "no visible window within " + std::to_string(kWindowDeadlineMs / 1000) + " s";
            return result;
        }
    }
}

Measurement InstallSilently(const Step& step, const std::string& target, const StampReader& stamps) {
    Measurement result;
    std::vector<std::string> args = step.args;
    for (std::string& arg : args) {
        const size_t at = arg.find("{target}");
        if (at != std::string::npos) arg.replace(at, 8, target);
    }
    PrepareWarm(step, result);
    ChildProcess child(step.exe, args);
    MemoryPeaks peaks;
    if (!child.WaitForExit(kInstallDeadlineMs, peaks)) {
        result.note = "still running after " + std::to_string(kInstallDeadlineMs / 1000) + " s";
        return result;
    }
    result.milliseconds = child.Clock().Milliseconds();
    result.stamps = stamps.Text(child.Clock());
    result.peakPrivate = peaks.privateBytes;
    result.peakWorkingSet = peaks.workingSet;
    if (const DWORD code = child.ExitCode(); code != 0) {
        result.note = "ended with status " + std::to_string(code);
        return result;
    }
    result.status = "ok";
    return result;
}

}  // namespace BenchCompare
