// The steps of writing one payload entry, each timed alone over a whole payload with its
// pages in memory: what a file costs besides its CreateFile and WriteFile.
#include "UnpackSteps.h"

#include "DigestTable.h"
#include "Directories.h"
#include "Entries.h"
#include "ImageReadGuard.h"
#include "Measure.h"
#include "MyTools.h"
#include "WidestDigest.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>

namespace bench {

namespace {

LONG CALLBACK PassOn(EXCEPTION_POINTERS*) { return EXCEPTION_CONTINUE_SEARCH; }

// Median over five passes of `step` run once for each entry, in microseconds per entry.
double MicrosecondsPerEntry(const std::vector<Entry>& entries, const std::function<void(const Entry&)>& step) {
    std::vector<double> passes;
    for (int pass = 0; pass < 5; ++pass) {
        const bench::Stopwatch clock;
        for (const Entry& entry : entries) step(entry);
        passes.push_back(clock.Seconds());
    }
    return Median(passes) * 1e6 / static_cast<double>(entries.size());
}

}  // namespace

void PrintStepCosts(const std::vector<Entry>& entries, const std::string& tree) {
    const HMODULE module = MyTools::OwnModule();
    volatile std::uint64_t sink = 0;
    const MyTools::EntryView table = MyTools::DigestTable(module);

    const auto bytes = [](const Entry& e) { return MyTools::EntryView{static_cast<const char*>(e.data), e.size}; };
    struct Step {
        const char* what;
        std::function<void(const Entry&)> run;
        bool inScope = false;  // run inside one ReadGuardScope, as UnpackFiles runs
    };
    const Step steps[] = {
        {"entry name and stored name",
         [&](const Entry& e) { sink = sink + Payload::StoredName(Payload::EntryName(e.name)).size(); }},
        {"find the entry (FindResource, LoadResource)", [&](const Entry& e) {
             MyTools::EntryView view;
             sink = sink + MyTools::FindEntry(module, e.entry.c_str(), view);
         }},
        {"find the digest table", [&](const Entry&) { sink = sink + MyTools::DigestTable(module).size; }},
        {"digest table search (FindDigest)", [&](const Entry& e) {
             const std::string_view digests(table.data, table.size);
             sink = sink + Payload::FindDigest(digests, Payload::StoredName(e.entry)).value_or(0);
         }},
        {"vectored handler added and removed", [&](const Entry&) {
             if (void* handler = ::AddVectoredExceptionHandler(1, PassOn)) ::RemoveVectoredExceptionHandler(handler);
         }},
        {"fault guard armed, empty read", [&](const Entry& e) {
             auto read = [&]() noexcept {};
             sink = sink + MyTools::ReadGuarded(e.data, e.size, read);
         }},
        {"fault guard armed inside a scope, empty read", [&](const Entry& e) {
             auto read = [&]() noexcept {};
             sink = sink + MyTools::ReadGuarded(e.data, e.size, read);
         }, true},
        {"digest of the bytes", [&](const Entry& e) { sink = sink + MyTools::WidestDigest(e.data, e.size); }},
        {"digest check, table found for the file, no scope", [&](const Entry& e) {
             sink = sink + MyTools::EntryIntact(MyTools::DigestTable(module), e.entry, bytes(e));
         }},
        {"digest check as UnpackFiles runs it", [&](const Entry& e) {
             sink = sink + MyTools::EntryIntact(table, e.entry, bytes(e));
         }, true},
        {"existing subfolder made again (ForceDirectories)", [&](const Entry& e) {
             const std::string sub = Base::ExtractFilePath(e.name);
             if (!sub.empty()) sink = sink + Base::ForceDirectories(tree + "\\" + sub);
         }},
    };
    std::printf("steps alone, pages in memory (median of 5 passes over every entry), microseconds per file:\n");
    for (const Step& step : steps) {
        std::optional<MyTools::ReadGuardScope> scope;
        if (step.inScope) scope.emplace();
        std::printf("  %-50s %8.2f\n", step.what, MicrosecondsPerEntry(entries, step.run));
    }
}

}  // namespace bench
