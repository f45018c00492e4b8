// The fault guard for reads of the image: it turns a read fault inside the bytes it guards,
// on its own thread, into a soft failure, and leaves every other fault to the next handler
// (here one that repairs the page and counts, as the system's own would end the process).
// Guards nest, and each thread's guards are its own; a scope holds the handler for a
// thread's guards without catching anything itself.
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
    const char* At(std::size_t offset) const { return data_ + offset; }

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
    std::size_t from, to;  // the guarded bytes: [from, to) of the guarded page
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
    auto read = [&]() noexcept { c.read(guarded.Data(), outside.Data()); };
    EXPECT_EQ(MyTools::ReadGuarded(guarded.At(c.from), c.to - c.from, read), c.answer);
    EXPECT_EQ(next.Repaired(), c.repaired);
}

// The same faults inside a scope that holds the handler for the thread's guards: each is
// caught or passed on as without it.
TEST_P(ReadGuard, CatchesOnlyItsOwnReadsInsideAScope) {
    const GuardCase& c = GetParam();
    const NextHandler next;
    const Page guarded(c.guardedProtection);
    const Page outside(PAGE_NOACCESS);
    auto read = [&]() noexcept { c.read(guarded.Data(), outside.Data()); };
    {
        const MyTools::ReadGuardScope scope;
        EXPECT_EQ(MyTools::ReadGuarded(guarded.At(c.from), c.to - c.from, read), c.answer);
        EXPECT_EQ(next.Repaired(), c.repaired);
        // The scope itself catches nothing: a read fault outside every guard goes on.
        (void)Page(PAGE_NOACCESS).Data()[0];
        EXPECT_EQ(next.Repaired(), c.repaired + 1);
    }
    // Once it ends, a guard on its own still catches its fault, and leaves nothing armed.
    const Page after(PAGE_NOACCESS);
    auto readAfter = [&]() noexcept { (void)after.Data()[0]; };
    EXPECT_FALSE(MyTools::ReadGuarded(after.At(0), Page::kSize, readAfter));
    (void)after.Data()[1];
    EXPECT_EQ(next.Repaired(), c.repaired + 2);
}

constexpr std::size_t kWhole = Page::kSize;

INSTANTIATE_TEST_SUITE_P(
    Faults, ReadGuard,
    ::testing::Values(
        GuardCase{"ReadOfTheGuardedBytes", PAGE_NOACCESS, 0, kWhole,
                  [](volatile char* g, volatile char*) { (void)g[100]; }, false, 0},
        GuardCase{"ReadOutsideThem", PAGE_READONLY, 0, kWhole, [](volatile char*, volatile char* o) { (void)o[100]; },
                  true, 1},
        GuardCase{"WriteToTheGuardedBytes", PAGE_READONLY, 0, kWhole,
                  [](volatile char* g, volatile char*) { g[100] = 1; }, true, 1},
        // Unguarded, the other thread would be sent onto this thread's stack.
        GuardCase{"ReadOfTheGuardedBytesOnAnotherThread", PAGE_NOACCESS, 0, kWhole,
                  [](volatile char* g, volatile char*) {
                      char seen = 0;
                      TestSupport::Thread other([&] { seen = g[0]; });
                      other.Join();
                      if (seen != 42) ADD_FAILURE() << "the other thread read " << int(seen);
                  },
                  true, 1},
        // The edges of guarded bytes [100, 200) inside an unreadable page.
        GuardCase{"ByteBeforeTheGuardedBytes", PAGE_NOACCESS, 100, 200,
                  [](volatile char* g, volatile char*) { (void)g[99]; }, true, 1},
        GuardCase{"FirstGuardedByte", PAGE_NOACCESS, 100, 200, [](volatile char* g, volatile char*) { (void)g[100]; },
                  false, 0},
        GuardCase{"LastGuardedByte", PAGE_NOACCESS, 100, 200, [](volatile char* g, volatile char*) { (void)g[199]; },
                  false, 0},
        GuardCase{"FirstBytePastTheGuardedBytes", PAGE_NOACCESS, 100, 200,
                  [](volatile char* g, volatile char*) { (void)g[200]; }, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A read under a guard that reads the image again under a guard of its own.
enum class InnerRead { Clean, OwnBytes, OutersBytes };

struct NestedCase {
    const char* name;
    InnerRead inner;
    int innerAnswer;  // 1 true, 0 false, -1 when the inner guard never answers
};

void PrintTo(const NestedCase& c, std::ostream* out) { *out << c.name; }

class NestedReadGuards : public ::testing::TestWithParam<NestedCase> {};

TEST_P(NestedReadGuards, AFaultGoesToTheInnermostGuardOfItsBytesAndTheOuterStaysArmed) {
    const NestedCase& c = GetParam();
    const NextHandler next;
    const Page outerPage(PAGE_NOACCESS), innerPage(PAGE_NOACCESS), readable(PAGE_READONLY);
    int innerAnswer = -1;
    auto outer = [&]() noexcept {
        auto inner = [&]() noexcept {
            volatile char* at = c.inner == InnerRead::Clean      ? readable.Data()
                                : c.inner == InnerRead::OwnBytes ? innerPage.Data()
                                                                 : outerPage.Data();
            (void)at[0];
        };
        innerAnswer = MyTools::ReadGuarded(innerPage.At(0), Page::kSize, inner) ? 1 : 0;
        // The rest of the outer read, in its own bytes: still guarded after the inner guard.
        (void)outerPage.Data()[1];
    };
    EXPECT_FALSE(MyTools::ReadGuarded(outerPage.At(0), Page::kSize, outer));
    EXPECT_EQ(innerAnswer, c.innerAnswer);
    EXPECT_EQ(next.Repaired(), 0);
    // No guard is left armed on the thread: the same bytes read unguarded reach the next handler.
    (void)outerPage.Data()[2];
    EXPECT_EQ(next.Repaired(), 1);
}

INSTANTIATE_TEST_SUITE_P(Reads, NestedReadGuards,
                         ::testing::Values(NestedCase{"InnerReadsCleanly", InnerRead::Clean, 1},
                                           NestedCase{"InnerFaultsInItsOwnBytes", InnerRead::OwnBytes, 0},
                                           NestedCase{"InnerFaultsInTheOutersBytes", InnerRead::OutersBytes, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two threads, each with its guard armed before either faults, fault at once: each gets
// its own failure, on its own stack, and nothing reaches the next handler.
TEST(ReadGuardThreads, FaultingAtOnceEachFailOnTheirOwn) {
    const NextHandler next;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const Page mine(PAGE_NOACCESS), theirs(PAGE_NOACCESS);
        std::atomic<int> armed{0};
        auto readOnceBothAreArmed = [&armed](const Page& page) {
            return [&armed, &page]() noexcept {
                armed.fetch_add(1);
                while (armed.load() < 2) ::Sleep(0);
                (void)page.Data()[0];
            };
        };
        auto theirRead = readOnceBothAreArmed(theirs);
        auto myRead = readOnceBothAreArmed(mine);
        bool theirAnswer = true;
        {
            TestSupport::Thread other([&] { theirAnswer = MyTools::ReadGuarded(theirs.At(0), Page::kSize, theirRead); });
            EXPECT_FALSE(MyTools::ReadGuarded(mine.At(0), Page::kSize, myRead));
        }
        EXPECT_FALSE(theirAnswer);
    }
    EXPECT_EQ(next.Repaired(), 0);
}

}  // namespace
