// Our setup installs only through its windows, so it is driven as a user would: target
// folder into Edit1, "Next", "Accept", then the agreement's "&Next" starts the clock and
// the shortcut dialog, which follows the success message, stops it.
#include "ChildProcess.h"
#include "ControlIds.h"
#include "RemoteWindow.h"
#include "Steps.h"
#include "Wait.h"

#include <algorithm>

namespace BenchCompare {

namespace {

using namespace std::chrono_literals;
using namespace UiDriver;

constexpr DWORD kInstallDeadlineMs = 900'000;
constexpr ULONGLONG kSampleMs = 20;
// Each look for the dialog lists every window through the Wine server: looking every
// millisecond kept about a core busy beside the setup being timed. 5 ms adds at most that.
constexpr DWORD kLookMs = 5;
// The install runs inside the click handler, so a main window that keeps answering with
// no dialog open has finished, or never started, without reaching the shortcut dialog.
constexpr ULONGLONG kIdleCheckMs = 1000;
constexpr ULONGLONG kIdleLimitMs = 5000;
constexpr UINT kIdleAnswerMs = 10;

bool Answers(HWND window) {
    DWORD_PTR ignored = 0;
    return ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kIdleAnswerMs, &ignored) != 0;
}

std::string LastLines(const std::vector<std::string>& lines, size_t count) {
    std::string text;
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        text += (text.empty() ? "" : " / ") + lines[i];
    return text;
}

HWND WaitForVisible(const ChildProcess& child, const char* className, UiDriver::Duration timeout) {
    return WaitFor([&] { return child.VisibleWindow(className); }, timeout, 5ms);
}

Measurement Skip(std::string why) {
    Measurement result;
    result.status = "skip";
    result.note = std::move(why);
    return result;
}

}  // namespace

Measurement InstallOurs(const Step& step, const std::string& target, const StampReader& stamps) {
    ChildProcess setup(step.exe, step.args);
    HWND main = WaitForVisible(setup, ControlIds::kMainFormClass, 60s);
    if (!main) return Skip("SetupPavix.exe shows no main window yet");
    HWND edit = Control(main, ControlIds::Edit1), next = Control(main, ControlIds::BtnDalej);
    if (!edit || !next) return Skip("the main window has no Edit1 or BtnDalej yet");
    Send(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(target.c_str()));
    Click(next);

    HWND licence = WaitForVisible(setup, ControlIds::kLicenceFormClass, 10s);
    if (!licence) return Skip("the install action is missing: \"Next\" opens no agreement dialog");
    HWND accept = Control(licence, ControlIds::RadioButton1), go = Control(licence, ControlIds::LicenceBitBtn1);
    if (!accept || !go) return Skip("the agreement dialog has no RadioButton1 or BitBtn1");
    Click(accept);
    if (!WaitUntil([&] { return Send(accept, BM_GETCHECK) == BST_CHECKED; }))
        return Skip("\"Accept\" does not take the check");

    MemoryPeaks peaks;
    Measurement result;
    PrepareWarm(step, result);
    bench::Stopwatch clock;
    Click(go);
    const ULONGLONG start = ::GetTickCount64();
    for (ULONGLONG sampled = 0, checked = start, idleSince = 0;;) {
        if (setup.VisibleWindow(ControlIds::kShortcutFormClass)) break;
        const ULONGLONG now = ::GetTickCount64();
        if (now - sampled >= kSampleMs) {
            peaks.Sample(setup.Handle());
            sampled = now;
        }
        if (now - checked >= kIdleCheckMs) {
            checked = now;
            const bool idle = !setup.VisibleWindow(ControlIds::kLicenceFormClass) && Answers(main);
            idleSince = idle ? (idleSince ? idleSince : now) : 0;
            if (idleSince && now - idleSince >= kIdleLimitMs) {
                const std::vector<std::string> memo = Lines(Text(Control(main, ControlIds::M1)));
                if (std::find(memo.begin(), memo.end(), "Setup failed.") != memo.end()) {
                    result.note = "the install failed: " + LastLines(memo, 2);
                    return result;
                }
                return Skip("the install action is missing: accepting the agreement installed nothing");
            }
        }
        if (::WaitForSingleObject(setup.Handle(), kLookMs) == WAIT_OBJECT_0) {
            result.note = "the setup ended during the install";
            return result;
        }
        if (now - start >= kInstallDeadlineMs) {
            result.note = "no shortcut dialog within " + std::to_string(kInstallDeadlineMs / 1000) + " s";
            return result;
        }
    }
    result.milliseconds = clock.Milliseconds();
    result.stamps = stamps.Text(clock);
    peaks.Sample(setup.Handle());
    result.peakPrivate = peaks.privateBytes;
    result.peakWorkingSet = peaks.workingSet;
    const std::vector<std::string> memo = Lines(Text(Control(main, ControlIds::M1)));
    if (std::find(memo.begin(), memo.end(), "PAVIX installed successfully.") == memo.end()) {
        result.note = "the shortcut dialog came without \"PAVIX installed successfully.\"";
        return result;
    }
    result.status = "ok";
    return result;
}

}  // namespace BenchCompare
