// DLLs planted beside the setup, as a Downloads folder may hold them: a full install with
// both shortcuts loads none of them, even with Wine told to prefer a native DLL of that
// name, and still succeeds; an assistive tool's first question loads the system's oleacc,
// and only then. Under Wine 10 the setup's own lock (setup/DllSearch.cpp) is what keeps
// the planted uxtheme.dll out, so the install fails here without it; under Wine 8 no
// planted name loads after the setup's entry, lock or not, and dll_search_tests holds it.
#include "InstallFixture.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace UiDriver {
namespace {

using TestSupport::FileExists;

// The DLLs that the setup's process loads by name during a full install with both
// shortcuts and that are not among Windows' KnownDLLs, which Windows always takes from the
// system folder (found with Wine's loaddll trace), and oleacc, which it loads when an
// assistive tool first asks the gauge. Each is planted where Wine lets the install go on
// with it there; the install must succeed with all of those.
struct Planted {
    const char* name;
    // Whether Wine keeps to the process's search rules for it, so that the test can see
    // the setup's own guard. Wine 8's user32 imports version.dll, resolved before the
    // setup's first instruction, where only the image's dependent-load flag applies, and
    // Wine 8 does not read that flag; Wine's uxtheme delay-loads msimg32.dll without the
    // process's default DLL folders. Windows' user32 imports no version.dll, and Windows
    // applies the default folders to delay-loaded imports.
    bool guardShowsUnderWine;
    // Not planted from this Wine release on (0: under every release). Wine 10's uxtheme
    // draws through AlphaBlend, delay-loaded from the msimg32.dll in the setup's folder
    // whatever the setup's lock says, so the setup's painting raises at the planted one's
    // missing export ("unimplemented function msimg32.dll.AlphaBlend, aborting"), and
    // whether the setup lives on depends on where Wine catches it. Wine 8's uxtheme makes
    // no such call during an install. What Wine itself loads cannot judge the setup.
    int leftOutFromWine;
};
constexpr Planted kPlanted[] = {{"uxtheme", true, 0}, {"version", false, 0}, {"msimg32", false, 10}, {"oleacc", true, 0}};

// The major number of the Wine release the test runs under.
int WineRelease() {
    using Version = const char*(__cdecl*)();
    const auto version = reinterpret_cast<Version>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "wine_get_version")));
    return version ? std::atoi(version()) : 0;
}

bool PlantedHere(const Planted& dll) { return dll.leftOutFromWine == 0 || WineRelease() < dll.leftOutFromWine; }

// Whether Wine was told to prefer a native `name`. Wine reads the overrides when the Wine
// session starts, not from the environment a Windows program hands on, so the test's
// command sets them (tests/ui/CMakeLists.txt).
bool PrefersNative(const std::string& name) {
    char value[4096];
    const DWORD length = ::GetEnvironmentVariableA("WINEDLLOVERRIDES", value, sizeof value);
    if (length == 0 || length >= sizeof value) return false;
    const std::string overrides(value, length);
    for (std::size_t start = 0; start <= overrides.size();) {
        std::size_t end = overrides.find(';', start);
        if (end == std::string::npos) end = overrides.size();
        const std::string item = overrides.substr(start, end - start);
        const std::size_t equals = item.find('=');
        if (equals != std::string::npos && item.substr(equals + 1).starts_with("n")) {
            const std::string names = "," + item.substr(0, equals) + ",";
            if (names.find("," + name + ",") != std::string::npos) return true;
        }
        start = end + 1;
    }
    return false;
}

class PlantedDllTest : public InstallTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(TheOptions().plantedDll.empty()) << "--planted-dll not given";
        folder_ = scratch_ / "Downloads";
        ASSERT_TRUE(::CreateDirectoryA(folder_.c_str(), nullptr));
        copy_ = scratch_.Copy(TheOptions().setup, "Downloads\\SetupPavix.exe");
        for (const Planted& dll : kPlanted) {
            if (!PlantedHere(dll)) continue;
            // Native first, as Windows would take a DLL it finds on the search path.
            ASSERT_TRUE(PrefersNative(dll.name)) << "Wine is not told to prefer a native " << dll.name;
            scratch_.Copy(TheOptions().plantedDll, std::string("Downloads\\") + dll.name + ".dll");
        }
        InstallTest::SetUp();
    }
    std::string SetupUnderTest() const override { return copy_; }

    std::string folder_;
    std::string copy_;
};

TEST_F(PlantedDllTest, AFullInstallLoadsNoneOfThem) {
    const std::string target = scratch_.Path() + "\\ZELTRA";
    ASSERT_NO_FATAL_FAILURE(SetTarget(target));
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::ShortcutOffer));
    PressKey(ShortcutDialog(), VK_RETURN);  // "Yes", with both boxes ticked
    ASSERT_NO_FATAL_FAILURE(WaitForInstalledState());
    ExpectInstalledFiles(target);
    ExpectLinkTo(Desktop() + "\\Pavix.lnk", target);
    ExpectLinkTo(Programs() + "\\Varnok\\Pavix.lnk", target);

    for (const Planted& dll : kPlanted) {
        if (!dll.guardShowsUnderWine || !PlantedHere(dll)) continue;
        EXPECT_FALSE(FileExists(folder_ + "\\" + dll.name + ".dll.loaded")) << "the planted " << dll.name << ".dll was loaded";
    }
}

bool Loaded(const std::vector<std::string>& modules, const std::string& path) {
    return std::find(modules.begin(), modules.end(), path) != modules.end();
}

// oleacc is no KnownDLL: it is loaded when a tool first asks for the gauge's accessible
// object, and then from the system folder, whatever lies beside the setup.
TEST_F(PlantedDllTest, AnAssistiveToolsFirstQuestionLoadsTheSystemsOleacc) {
    char systemFolder[MAX_PATH] = {};
    ASSERT_GT(::GetSystemDirectoryA(systemFolder, MAX_PATH), 0u);
    std::string system = std::string(systemFolder) + "\\oleacc.dll";
    std::transform(system.begin(), system.end(), system.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto oleacc = [](const std::vector<std::string>& modules) {
        return std::count_if(modules.begin(), modules.end(), [](const std::string& path) { return path.ends_with("\\oleacc.dll"); });
    };
    ASSERT_EQ(oleacc(Process().Modules()), 0) << "loaded at start-up";

    Send(MainControl(ControlIds::G1), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    Settle(main_);
    const auto modules = Process().Modules();
    EXPECT_EQ(oleacc(modules), 1);
    EXPECT_TRUE(Loaded(modules, system)) << "not from " << system;
    EXPECT_FALSE(FileExists(folder_ + "\\oleacc.dll.loaded")) << "the planted oleacc.dll was loaded";
    EXPECT_EQ(Text(MainControl(ControlIds::G1)), "0%") << "the setup goes on answering";
}

}  // namespace
}  // namespace UiDriver
