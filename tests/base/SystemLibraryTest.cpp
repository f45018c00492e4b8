// The system-folder load of a DLL, with a loader that refuses the search flag as Windows 7
// without its loader update does, and one that fails otherwise.
#include "AnsiText.h"
#include "Handles.h"
#include "SystemLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Call {
    std::wstring name;
    DWORD flags;
};
std::vector<Call> calls;
DWORD refusal = ERROR_INVALID_PARAMETER;

// Refuses the search flags with `refusal`, as an older loader does; loads anything else.
HMODULE WINAPI OldLoader(LPCWSTR name, HANDLE file, DWORD flags) {
    calls.push_back({name, flags});
    if (flags & LOAD_LIBRARY_SEARCH_SYSTEM32) {
        ::SetLastError(refusal);
        return nullptr;
    }
    return ::LoadLibraryExW(name, file, flags);
}

std::wstring ModulePath(HMODULE module) {
    wchar_t path[MAX_PATH] = {};
    return std::wstring(path, ::GetModuleFileNameW(module, path, MAX_PATH));
}

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH] = {};
    return std::wstring(folder, ::GetSystemDirectoryW(folder, MAX_PATH));
}

class SystemLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        refusal = ERROR_INVALID_PARAMETER;
    }
};

TEST_F(SystemLibraryTest, LoadsFromTheSystemFolderByTheFlag) {
    const Base::UniqueModule module(Base::LoadSystemLibrary(L"oleacc.dll"));
    ASSERT_TRUE(module);
    EXPECT_EQ(Base::Narrow(ModulePath(module.Get())), Base::Narrow(SystemFolder() + L"\\oleacc.dll"));
}

TEST_F(SystemLibraryTest, WhereTheFlagIsRefusedTakesTheFullPathInTheSystemFolder) {
    const Base::UniqueModule module(Base::LoadSystemLibrary(L"oleacc.dll", &OldLoader));
    ASSERT_TRUE(module) << "no fallback after the refused flag";
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].flags, static_cast<DWORD>(LOAD_LIBRARY_SEARCH_SYSTEM32));
    EXPECT_EQ(Base::Narrow(calls[1].name), Base::Narrow(SystemFolder() + L"\\oleacc.dll"));
    EXPECT_EQ(calls[1].flags, static_cast<DWORD>(LOAD_WITH_ALTERED_SEARCH_PATH));
    EXPECT_EQ(Base::Narrow(ModulePath(module.Get())), Base::Narrow(SystemFolder() + L"\\oleacc.dll"));
}

TEST_F(SystemLibraryTest, AnyOtherFailureIsTheAnswer) {
    refusal = ERROR_MOD_NOT_FOUND;
    EXPECT_EQ(Base::LoadSystemLibrary(L"oleacc.dll", &OldLoader), nullptr);
    EXPECT_EQ(calls.size(), 1u) << "a missing library was looked for once more by its full path";
    calls.clear();
    // A name the system folder does not hold fails by either road.
    refusal = ERROR_INVALID_PARAMETER;
    EXPECT_EQ(Base::LoadSystemLibrary(L"no-such-library-here.dll", &OldLoader), nullptr);
    EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
