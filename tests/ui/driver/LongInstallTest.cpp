// An install that takes seconds (thousands of files), asked from another process while it
// runs, as a screen reader, the session's end and other programs ask: each gets its answer
// while the copy goes on, the session's end is refused only then, and neither a close nor a
// click sent meanwhile ends the install or starts a second one.
#include "InstallFixture.h"

#include <oleacc.h>

namespace UiDriver {
namespace {

using namespace ControlIds;

class LongInstallTest : public InstallTest {
protected:
    std::string SetupUnderTest() const override { return TheOptions().longInstall; }

    const Payload& LongPayload() const {
        static const Payload payload = ReadPayload(TheOptions().longInstallList);
        return payload;
    }

    // Whether the copy is still on: the gauge shown below 100 % and no outcome yet. Read
    // without a message. The stages after the copy take no time to speak of, and once they
    // are over the setup reads its queue again: an answer that comes only then is no
    // answer during the install.
    bool Installing() const {
        HWND gauge = MainControl(G1);
        return IsShown(gauge) && QuietText(gauge) != "100%" && !ShortcutDialog() &&
               QuietText(MainControl(BtnKoniec)) != "Exit";
    }

    // Sends `message` with a timeout far longer than a file takes; answers whether it was
    // answered, and what.
    static bool Answered(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& answer) {
        answer = 0;
        return ::SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, 10000, &answer) != 0;
    }

    // Counts what was answered while the install was still on, before and after the answer.
    struct DuringInstall {
        int asked = 0;
        int answeredDuring = 0;
        int refusedDuring = 0;  // answered FALSE
    };
};

TEST_F(LongInstallTest, AnswersWhileItRunsAndRefusesTheSessionsEndOnlyThen) {
    DWORD_PTR answer = 0;
    ASSERT_TRUE(Answered(main_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, answer));
    EXPECT_NE(answer, 0u) << "the session's end refused before the install";

    ASSERT_NO_FATAL_FAILURE(SetTarget(scratch_.Path() + "\\ZELTRA"));
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    ASSERT_TRUE(WaitUntil([&] { return IsShown(MainControl(G1)); })) << "the install did not start";

    HWND gauge = MainControl(G1);
    DuringInstall reader, session;
    while (Installing()) {
        // A screen reader asks the gauge for its object after a value-change event.
        ++reader.asked;
        const bool objectAnswered =
            Answered(gauge, WM_GETOBJECT, 0, static_cast<LPARAM>(static_cast<DWORD>(OBJID_CLIENT)), answer);
        if (objectAnswered && Installing()) ++reader.answeredDuring;
        // The session's end, as Windows asks each top-level window at a log-off.
        ++session.asked;
        const bool endAnswered = Answered(main_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, answer);
        if (endAnswered && Installing()) {
            ++session.answeredDuring;
            if (answer == FALSE) ++session.refusedDuring;
        }
        ::Sleep(20);
    }
    ASSERT_GT(reader.asked, 0) << "the install ended before anything could be asked";
    // Unanswered, the first question waits for the end of the install. The last question of
    // each kind may be answered just as the install ends.
    EXPECT_GT(reader.answeredDuring, 0) << "the gauge answered only once the install had ended";
    EXPECT_GE(reader.answeredDuring, reader.asked - 1) << "the gauge answered some only once the install had ended";
    EXPECT_GT(session.answeredDuring, 0) << "the session's end was answered only after the install";
    EXPECT_GE(session.answeredDuring, session.asked - 1) << "the session's end was answered only after the install";
    EXPECT_EQ(session.refusedDuring, session.answeredDuring) << "the session's end allowed during the install";

    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::ShortcutOffer));
    ASSERT_TRUE(Answered(main_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, answer));
    EXPECT_NE(answer, 0u) << "the session's end still refused after the install";
    ASSERT_NO_FATAL_FAILURE(DeclineShortcuts());
    ExpectInstalledState();
}

// Another program that sends a close, a click on "Next" or the window menu's close while
// the setup looks at its queue: the install goes on to its outcome and runs once. (A close
// acted on would only post the end of the program, which the input dropped after the
// stages takes out with it, as GetMessage and PeekMessage hand WM_QUIT to any filter: the
// close itself is held in process, LongWorkTest.)
TEST_F(LongInstallTest, NeitherACloseNorAClickSentMeanwhileEndsTheInstallOrStartsAnother) {
    const std::string target = scratch_.Path() + "\\ZELTRA";
    ASSERT_NO_FATAL_FAILURE(SetTarget(target));
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    ASSERT_TRUE(WaitUntil([&] { return IsShown(MainControl(G1)); })) << "the install did not start";
    const std::vector<HWND> agreements = Process().Windows(kLicenceFormClass);
    ASSERT_EQ(agreements.size(), 1u);
    HWND agreement = agreements.front();
    HWND next = MainControl(BtnDalej);

    const struct {
        const char* what;
        HWND window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } sent[] = {
        {"a click on \"Next\"", main_, WM_COMMAND, MAKEWPARAM(BtnDalej, BN_CLICKED), reinterpret_cast<LPARAM>(next)},
        {"BM_CLICK on \"Next\"", next, BM_CLICK, 0, 0},
        {"WM_CLOSE", main_, WM_CLOSE, 0, 0},
        {"the window menu's close", main_, WM_SYSCOMMAND, SC_CLOSE, 0},
        {"WM_CLOSE to the application window", ::GetWindow(main_, GW_OWNER), WM_CLOSE, 0, 0},
    };
    int sentDuring = 0;
    for (const auto& s : sent) {
        SCOPED_TRACE(s.what);
        if (!Installing()) break;
        DWORD_PTR answer = 0;
        // A click that started a second install would sit in the agreement dialog's modal
        // loop: its send times out, and the dialog shows.
        ::SendMessageTimeoutA(s.window, s.message, s.wParam, s.lParam, SMTO_NORMAL, 3000, &answer);
        sentDuring += Installing();
        EXPECT_FALSE(::IsWindowVisible(agreement)) << "a second install started";
    }
    ASSERT_GT(sentDuring, 0) << "nothing sent was answered while the install ran";

    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::ShortcutOffer));
    ASSERT_TRUE(Process().Running()) << "a close sent during the install ended the setup";
    ASSERT_NO_FATAL_FAILURE(DeclineShortcuts());
    ::Sleep(static_cast<DWORD>(kQuietPeriod.count()));
    ASSERT_TRUE(Process().Running()) << "a close sent during the install ended the setup once it was over";
    ExpectInstalledState();
    EXPECT_EQ(FilesBelow(target), InstalledNames(LongPayload()));
}

}  // namespace
}  // namespace UiDriver
