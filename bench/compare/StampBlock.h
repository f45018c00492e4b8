// Stamps from inside a bench build of a contender: the moments it reaches on its way to its
// first painted window and through an install, and the time it spends in the calls that
// an install makes per file. The probe makes the block (named shared memory) before it
// starts a contender and reads it after; a build that stamps opens it at its entry and
// writes into it, and any other program leaves it empty. Times are performance-counter
// ticks, which every process of the machine reads from the same clock.
#pragma once

#include <windows.h>

namespace BenchStamps {

inline constexpr const char* kBlockName = "Local\\SetupPavixBenchStamps";

// In the order a run reaches them. The report names them by their keys.
enum Moment : int {
    kEntry,             // WinMain entered
    kApplicationReady,  // the application object and its window made
    kPictureDecoded,    // the side picture decoded
    kMainFormCreated,   // the main form's window and controls made, its creation event run
    kMainFormShown,     // the main form shown
    kFormsCreated,      // the last form made (the dialogs, once the main form shows)
    kFirstPaintDone,    // the first time after the show that no window of the thread waits to be painted
    kUnpackStarted,
    kFirstDigest,       // the first digest of the unpack begins (the list's own)
    kLastWrite,         // the latest write of a file ended
    kUnpackEnded,
    kMoments
};

inline constexpr const char* kMomentKeys[kMoments] = {
    "entry",       "app-ready",      "picture", "main-form",  "shown", "forms",
    "first-paint", "unpack-started", "first-digest", "last-write", "unpack-ended"};

// Calls timed inclusively (a call inside another counts in both); from the unpack's start
// on only, once it starts.
enum Call : int {
    kFileExtracted,   // one payload file: lookup, check, folder, create, write, close
    kEntryChecked,    // the digest check of an entry: table lookup, guard and digest
    kResourceFound,   // a resource looked up in the image (the entry, the digest table)
    kGuardedRead,     // a read under the fault guard, with its handler set and removed
    kHandlerChanged,  // a vectored exception handler added or removed
    kDigest,          // the digest of an entry's bytes
    kFolderMade,      // the file's folder made, parents first
    kFileCreated,     // CreateFileA
    kFileWritten,     // WriteFile
    kHandleClosed,    // CloseHandle
    kGaugeStep,       // the gauge's model moved one step, with the view it repaints
    kWindowText,      // SetWindowTextA (the gauge's percentage, during an install)
    kRedrawn,         // RedrawWindow (the gauge's repaint, during an install)
    kPictureDecode,   // the side picture read and decoded
    kIconsLoaded,     // a window's icons loaded
    kFormCreated,     // a form's window, controls and creation event
    kComEntered,      // the thread's COM apartment entered
    kWindowMade,      // CreateWindowExA
    kWindowShown,     // ShowWindow
    kFontMade,        // CreateFontA
    kActivated,       // SetActiveWindow, SetForegroundWindow, SetFocus
    kImageLoaded,     // LoadImageA (icons, glyphs)
    kCalls
};

inline constexpr const char* kCallKeys[kCalls] = {
    "file",    "entry-check", "resource", "guarded-read", "handler", "digest",       "folder",   "create",
    "write",   "close",       "gauge",    "window-text",  "redraw",  "decode",       "icons",    "form",
    "com",     "window",      "show",     "font",         "activate", "image"};
// A key for every call and moment: a missing one would be left empty.
static_assert(kCallKeys[kCalls - 1] != nullptr && kMomentKeys[kMoments - 1] != nullptr);

struct CallTotal {
    LONGLONG count;
    LONGLONG ticks;
};

struct Block {
    LONGLONG moments[kMoments];  // 0 until reached
    CallTotal calls[kCalls];
};

}  // namespace BenchStamps
