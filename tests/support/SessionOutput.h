// The output of a program that scripts/ui-session runs, sent to the file the session
// prints when the program ends: Wine 10's virtual desktop starts the program without the
// caller's stdout and stderr, so a failed assertion would otherwise show nowhere.
#pragma once

namespace TestSupport {

// Sends stdout and stderr, unbuffered and in their order, into the file that
// UI_SESSION_OUTPUT names; leaves them as they are without it or when it cannot be
// written. Called first thing in main.
void SendOutputToSession() noexcept;

}  // namespace TestSupport
