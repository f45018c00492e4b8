// The DLL search lock of the program entry, in a process of its own: before it, a DLL
// asked for by bare name is found in the program's own folder (where a download folder
// may hold a planted one); after it, only the system folder is searched, and is searched:
// a lock that left it out would keep every system DLL loaded later from loading.
#include "DllSearch.h"

#include "Handles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

std::string OwnFolder() {
    char path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string self(path, length);
    return self.substr(0, self.find_last_of('\\') + 1);
}

// A copy of the planted DLL beside the test program, removed again when the object ends.
class PlantedCopy {
public:
    explicit PlantedCopy(std::string name) : name_(std::move(name)), path_(OwnFolder() + name_) {
        if (!::CopyFileA(PLANTED_DLL, path_.c_str(), FALSE)) ADD_FAILURE() << "cannot plant " << path_;
    }
    ~PlantedCopy() {
        module_.Reset();
        ::DeleteFileA(path_.c_str());
        ::DeleteFileA((path_ + ".loaded").c_str());
    }
    PlantedCopy(const PlantedCopy&) = delete;
    PlantedCopy& operator=(const PlantedCopy&) = delete;

    // Loads it by bare name, as a system component asks for a DLL.
    bool Load() {
        module_.Reset(::LoadLibraryA(name_.c_str()));
        return static_cast<bool>(module_);
    }

private:
    std::string name_;
    std::string path_;
    Base::UniqueModule module_;
};

TEST(DllSearchLock, SearchesTheSystemFolderAndNotTheProgramsOwn) {
    PlantedCopy before("dll_search_probe_before.dll");
    PlantedCopy after("dll_search_probe_after.dll");
    // The control: without the lock the program's folder is searched, so the test can see
    // a planted DLL load at all.
    ASSERT_TRUE(before.Load()) << "the program's own folder is not searched even without the lock";

    // A system DLL that this process has not loaded yet, so that the load below searches.
    const char* systemDll = nullptr;
    for (const char* name : {"winmm.dll", "mpr.dll", "netapi32.dll", "wtsapi32.dll"}) {
        if (!::GetModuleHandleA(name)) {
            systemDll = name;
            break;
        }
    }
    ASSERT_NE(systemDll, nullptr) << "every candidate system DLL is loaded already";

    Setup::RestrictDllSearchToSystemFolder();
    EXPECT_FALSE(after.Load()) << "a DLL planted beside the program was loaded after the lock";
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    const Base::UniqueModule system(::LoadLibraryA(systemDll));
    EXPECT_TRUE(system) << systemDll << " no longer loads by bare name after the lock (error " << ::GetLastError()
                        << ")";
}

}  // namespace
