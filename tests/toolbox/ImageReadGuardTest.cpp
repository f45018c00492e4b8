// The fault guard for reads of the image: it turns a read fault inside the bytes it guards,
// on its own thread, into a soft failure, and leaves every other fault to the next handler
// (here one that repairs the page and counts, as the system's own would end the process).
#include "ImageReadGuard.h"
#include "support/Thread.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>

namespace {

// A page of its own with the given protection.
class Page {
public:
    explicit Page(DWORD protection)
        : data_(static_cast<char*>(::VirtualAlloc(nullptr, kSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))) {
        data_[0] = 42;
        DWORD old = 0;
        ::VirtualProtect(data_, kSize, protection, &old);
    }
    ~Page() { ::VirtualFree(data_, 0, MEM_RELEASE); }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    static constexpr std::size_t kSize = 4096;
    volatile char* Data() const { return data_; }

private:
    char* data_;
};

// Installed behind the guard's handler: makes a faulting page readable and writable,
// counts it, and lets the faulting instruction run again.
class NextHandler {
public:
    NextHandler() : handle_(::AddVectoredExceptionHandler(0, OnFault)) { repaired_ = 0; }
    ~NextHandler() { ::RemoveVectoredExceptionHandler(handle_); }
    NextHandler(const NextHandler&) = delete;
    NextHandler& operator=(const NextHandler&) = delete;
    int Repaired() const { return repaired_; }

private:
    static LONG CALLBACK OnFault(EXCEPTION_POINTERS* info) {
        const EXCEPTION_RECORD* record = info->ExceptionRecord;
        if (record->ExceptionCode != EXCEPTION_ACCESS_VIOLATION) return EXCEPTION_CONTINUE_SEARCH;
        auto* page = reinterpret_cast<void*>(record->ExceptionInformation[1] & ~ULONG_PTR{Page::kSize - 1});
        DWORD old = 0;
        if (!::VirtualProtect(page, Page::kSize, PAGE_READWRITE, &old)) return EXCEPTION_CONTINUE_SEARCH;
        ++repaired_;
        return EXCEPTION_CONTINUE_EXECUTION;
    }

    static inline std::atomic<int> repaired_{0};
    void* handle_;
};

struct GuardCase {
    const char* name;
    DWORD guardedProtection;
    // What the guarded read does with the guarded page and one outside the guard.
    void (*read)(volatile char* guarded, volatile char* outside);
    bool answer;    // what the guard answers
    int repaired;   // faults that reached the next handler
};

void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.name; }

class ReadGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(ReadGuard, CatchesOnlyItsOwnReads) {
    const GuardCase& c = GetParam();
    const NextHandler next;
    const Page guarded(c.guardedProtection);
    const Page outside(PAGE_NOACCESS);
    auto read = [&] { c.read(guarded.Data(), outside.Data()); };
    EXPECT_EQ(MyTools::ReadGuarded(const_cast<char*>(guarded.Data()), Page::kSize, read), c.answer);
    EXPECT_EQ(next.Repaired(), c.repaired);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ReadGuard,
    ::testing::Values(
        GuardCase{"ReadOfTheGuardedBytes", PAGE_NOACCESS, [](volatile char* g, volatile char*) { (void)g[100]; },
                  false, 0},
        GuardCase{"ReadOutsideThem", PAGE_READONLY, [](volatile char*, volatile char* o) { (void)o[100]; }, true, 1},
        GuardCase{"WriteToTheGuardedBytes", PAGE_READONLY, [](volatile char* g, volatile char*) { g[100] = 1; },
                  true, 1},
        // Unguarded, the other thread would be sent onto this thread's stack.
        GuardCase{"ReadOfTheGuardedBytesOnAnotherThread", PAGE_NOACCESS,
                  [](volatile char* g, volatile char*) {
                      char seen = 0;
                      TestSupport::Thread other([&] { seen = g[0]; });
                      other.Join();
                      if (seen != 42) ADD_FAILURE() << "the other thread read " << int(seen);
                  },
                  true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
