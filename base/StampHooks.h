// The points on the setup's way to its first window and through an install that its bench
// build times. Each is a span the code opens and closes by name; the setup's own hooks do
// nothing (NoStamps.cpp), the bench build brings hooks that stamp (bench/compare).
#pragma once

namespace Base {

// Numbered for the hooks only: the order says nothing.
enum class StampPoint : int {
    kProgram,         // the program entry (once the DLL search is locked), to its return
    kApplication,     // the application object and its window made
    kComApartment,    // the thread's COM apartment entered
    kFormCreate,      // a form's window, controls and creation event
    kFormShow,        // a form shown
    kPicture,         // the side picture read and decoded
    kIcons,           // a window's icons loaded
    kUnpack,          // the whole unpack
    kWriteEntry,      // one payload file: lookup, check, folder, create, write, close
    kEntryCheck,      // an entry's digest check
    kFindResource,    // a resource looked up in the image
    kGuardedRead,     // a read under the fault guard
    kDigest,          // the digest of an entry's bytes
    kMakeFolder,      // a folder made, parents first
    kGaugeStep,       // the gauge's model moved
};

}  // namespace Base

// Called at a span's opening and closing, strictly nested, on the thread that runs the
// setup's windows. C names, so that the bench build's own definitions take their place at
// the link without naming any of the code's functions.
extern "C" {
void SetupStampEnter(Base::StampPoint point) noexcept;
void SetupStampLeave(Base::StampPoint point) noexcept;
}

namespace Base {

// A stamped span for the life of the object.
class StampSpan {
public:
    explicit StampSpan(StampPoint point) noexcept : point_(point) { SetupStampEnter(point); }
    ~StampSpan() { SetupStampLeave(point_); }
    StampSpan(const StampSpan&) = delete;
    StampSpan& operator=(const StampSpan&) = delete;

private:
    StampPoint point_;
};

}  // namespace Base
