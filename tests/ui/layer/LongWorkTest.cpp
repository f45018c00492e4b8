// Long work inside a click handler, in process: the look at the queue at the work's signs
// of life delivers what another thread sends and leaves input queued; while the work guard
// lives the form refuses the session's end and ignores a close and a click, and afterwards
// answers as before.
#include "TestForm.h"

#include "Window/QueueLook.h"
#include "Window/WorkGuard.h"
#include "support/Thread.h"

#include <atomic>
#include <chrono>

namespace {

class LongWorkTest : public ShownFormTest {};

TEST_F(LongWorkTest, TheLookDeliversSentMessagesAndLeavesInputQueued) {
    ::PostMessageA(form.Default.Handle(), WM_KEYDOWN, VK_SPACE, 1);
    HWND window = form.Handle();
    std::atomic<bool> answered{false};
    std::atomic<bool> working{true};
    {
        const ui::QueueLook look(form.Gauge.Model());
        TestSupport::Thread other([&] {
            DWORD_PTR answer = 0;
            answered = ::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer) != 0 && working;
        });
        // The work: signs of life and nothing else, for at most two seconds.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!answered && std::chrono::steady_clock::now() < end) {
            form.Gauge.Model().StillWorking();
            ::Sleep(1);
        }
        working = false;
        // Unanswered, the send waits for this thread's next look at the queue.
        MSG message;
        ::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
        other.Join();
    }
    EXPECT_TRUE(answered) << "the message sent by another thread was not delivered during the work";
    MSG key;
    EXPECT_TRUE(::PeekMessageA(&key, form.Default.Handle(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
        << "the look took the input out of the queue";
    EXPECT_EQ(form.defaultClicks, 0);
}

TEST_F(LongWorkTest, TheGuardRefusesTheSessionsEndAndIgnoresACloseAndAClickUntilItEnds) {
    HWND window = form.Handle();
    const WPARAM plainClick = MAKEWPARAM(form.Plain.Id(), BN_CLICKED);
    const LPARAM plain = reinterpret_cast<LPARAM>(form.Plain.Handle());
    ui::WorkGuard guard(form, L"Testing");

    EXPECT_EQ(::SendMessageA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
    ::SendMessageA(window, WM_COMMAND, plainClick, plain);
    EXPECT_EQ(form.plainClicks, 0) << "a click ran during the work";
    for (const auto& [message, wParam] : {std::pair<UINT, WPARAM>{WM_CLOSE, 0}, {WM_SYSCOMMAND, SC_CLOSE}}) {
        ::SendMessageA(window, message, wParam, 0);
        EXPECT_TRUE(::IsWindowVisible(window)) << "closed during the work by message " << message;
    }

    guard.End();
    EXPECT_NE(::SendMessageA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
    ::SendMessageA(window, WM_COMMAND, plainClick, plain);
    EXPECT_EQ(form.plainClicks, 1);
    ::SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(window)) << "a form that is not the main form hides when it closes";
}

}  // namespace
