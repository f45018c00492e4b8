// Folder and user names in any script: installs into a folder named with Greek, Chinese
// and Norwegian letters, typed into the picker or picked from its list, with the desktop
// and Start-menu folders named likewise, also where the name's UTF-8 form is longer than
// MAX_PATH bytes and where its UTF-16 form is longer than Windows takes. What the setup
// wrote is read back in UTF-16 (the locale value) and by lnkinfo (the links).
#include "FolderPicker/SelectDirectory.h"
#include "Handles.h"
#include "InstallFixture.h"
#include "LinkInfo.h"
#include "MessageBoxes.h"
#include "Screenshot.h"

#include <algorithm>

namespace UiDriver {
namespace {

using namespace ControlIds;
using TestSupport::FolderExists;
using TestSupport::RegistryValueGuard;
namespace Ids = ui::SelectDirIds;

// The names as Windows keeps them, in UTF-16.
constexpr const wchar_t* kFolderName = L"Ζήτα 中文 Ørjan";
constexpr const wchar_t* kUserName = L"Ørjan 桌面";

std::string Utf8(const std::wstring& text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                          nullptr);
    return bytes;
}

std::wstring Utf16(const std::string& text) {
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// `base` + "\" + `first` + further parts of Chinese letters, `length` UTF-16 characters
// in all; no part ends in a space, which Windows would drop.
std::wstring FolderOfLength(const std::wstring& base, const std::wstring& first, std::size_t length) {
    std::wstring folder = base + L"\\" + first;
    for (int part = 1; folder.size() + 1 < length; ++part) {
        const std::size_t room = length - folder.size() - 1;
        std::wstring name = std::to_wstring(part) + L" " + first + L" ";
        name = name.size() + 8 <= room ? name + std::wstring(std::min<std::size_t>(room - name.size(), 24), L'中')
                                       : std::wstring(room, L'文');
        folder += L"\\" + name;
    }
    return folder;
}

// The longest path of a folder Windows makes (CreateDirectory keeps 12 characters for
// an 8.3 name below it) and of a file.
constexpr std::size_t kLongestFolder = MAX_PATH - 13;
constexpr std::size_t kLongestFile = MAX_PATH - 1;

enum class Entry { Typed, Picked };
enum class Length {
    Short,
    NearLimit,  // the most that Windows takes: more than MAX_PATH bytes in UTF-8
    OverLimit,  // more UTF-16 characters than Windows takes
};

struct ScriptCase {
    const char* name;
    Entry entry;
    Length length;
};

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class AnyScriptInstallTest : public InstallTest, public ::testing::WithParamInterface<ScriptCase> {
protected:
    void SetUp() override {
        ASSERT_EQ(::GetACP(), static_cast<UINT>(CP_UTF8)) << "the driver does not speak UTF-8";
        ASSERT_NO_FATAL_FAILURE(InstallTest::SetUp());
        const std::wstring scratch = Utf16(scratch_.Path());
        const std::wstring user = scratch + L"\\" + kUserName;
        std::size_t longestFile = 0;
        for (const std::string& file : InstalledNames(SetupPayload())) longestFile = std::max(longestFile, file.size());
        switch (GetParam().length) {
        case Length::Short:
            target_ = scratch + L"\\" + kFolderName;
            desktop_ = user + L"\\Desktop";
            programs_ = user + L"\\Programs";
            break;
        case Length::NearLimit:
        case Length::OverLimit:
            target_ = FolderOfLength(scratch, kFolderName, std::min(kLongestFolder, kLongestFile - 1 - longestFile));
            // The links are Pavix.lnk on the desktop and Varnok\Pavix.lnk in the programs.
            desktop_ = FolderOfLength(user, L"Desktop", kLongestFolder);
            programs_ = FolderOfLength(user, L"Programs", kLongestFolder - 7);
            if (GetParam().length == Length::OverLimit) target_ += L"\\Ørjan 中文 Ζήτα 中文 Ørjan";
            break;
        }
        for (const std::wstring* folder : {&desktop_, &programs_}) ASSERT_NO_FATAL_FAILURE(MakeFolders(*folder));
        for (const char* key : {kShellFoldersKey, kUserShellFoldersKey}) {
            RegistryValueGuard::SetString(key, "Desktop", Utf8(desktop_));
            RegistryValueGuard::SetString(key, "Programs", Utf8(programs_));
        }
    }

    void MakeFolders(const std::wstring& folder) {
        const std::string path = Utf8(folder);
        for (std::size_t at = scratch_.Path().size() + 1; at <= path.size(); ++at) {
            if (at < path.size() && path[at] != '\\') continue;
            const std::string level = path.substr(0, at);
            if (!FolderExists(level)) {
                ASSERT_TRUE(::CreateDirectoryA(level.c_str(), nullptr)) << level;
            }
        }
    }

    // Types the target into the picker's name box and has it made.
    void TypeTarget() {
        ASSERT_NO_FATAL_FAILURE(SetTarget(scratch_.Path()));
        HWND picker = OpenPicker();
        ASSERT_NE(picker, nullptr) << "no folder picker";
        ASSERT_NO_FATAL_FAILURE(TypeAndConfirm(picker, Utf8(target_)));
        HWND question = WaitForMessageDialog("Confirm");
        ASSERT_NE(question, nullptr) << "no question about creating the folder";
        Answer(question, "&Yes");
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(picker) || !::IsWindowVisible(picker); }));
        Settle(main_);
    }

    // Opens the target's folders one by one in the picker's list, as a user does.
    void PickTarget() {
        ASSERT_NO_FATAL_FAILURE(MakeFolders(target_));
        ASSERT_NO_FATAL_FAILURE(SetTarget(scratch_.Path()));
        HWND picker = OpenPicker();
        ASSERT_NE(picker, nullptr) << "no folder picker";
        HWND list = Control(picker, Ids::Folders), name = Control(picker, Ids::Name);
        std::string listed = scratch_.Path();
        const std::string target = Utf8(target_);
        while (listed != target) {
            const std::size_t end = target.find('\\', listed.size() + 1);
            const std::string next = target.substr(0, end);
            const int index = ListIndexOf(list, next.substr(listed.size() + 1));
            ASSERT_GE(index, 0) << "the list does not show " << next;
            OpenListed(picker, index);
            ASSERT_TRUE(WaitUntil([&] { return Text(name) == next; })) << Text(name) << " instead of " << next;
            listed = next;
        }
        if (GetParam().length == Length::Short) SaveWindowShot(picker, "folder-picker-any-script");
        Click(Control(picker, Ids::Ok));
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(picker) || !::IsWindowVisible(picker); }))
            << "the picker did not take a folder that exists";
        Settle(main_);
    }

    // The list entry that reads `text`, or -1. Read in UTF-16: Wine hands an item of
    // another process's list over in UTF-16 even when asked in 8 bits.
    static int ListIndexOf(HWND list, const std::string& text) {
        const auto count = static_cast<int>(Send(list, LB_GETCOUNT));
        for (int i = 0; i < count; ++i) {
            DWORD_PTR length = 0;
            if (!::SendMessageTimeoutW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0, SMTO_ABORTIFHUNG, 5000,
                                       &length) ||
                static_cast<LRESULT>(length) == LB_ERR) {
                throw DriverError("the folder list does not answer");
            }
            std::wstring item(length + 1, L'\0');
            DWORD_PTR copied = 0;
            ::SendMessageTimeoutW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()),
                                  SMTO_ABORTIFHUNG, 5000, &copied);
            if (item.c_str() == Utf16(text)) return i;
        }
        return -1;
    }

    // The locale values by their names in UTF-16, as the installed program looks for them.
    static std::map<std::wstring, std::wstring> LocaleValuesUtf16() {
        std::map<std::wstring, std::wstring> values;
        Base::UniqueKey key;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Borland\\Locales", 0, KEY_READ, key.Put()) != ERROR_SUCCESS)
            return values;
        for (DWORD index = 0;; ++index) {
            std::wstring name(16384, L'\0');
            DWORD nameLength = static_cast<DWORD>(name.size());
            std::wstring data(1024, L'\0');
            DWORD dataSize = static_cast<DWORD>(data.size() * sizeof(wchar_t));
            DWORD type = 0;
            if (::RegEnumValueW(key.Get(), index, name.data(), &nameLength, nullptr, &type,
                                reinterpret_cast<BYTE*>(data.data()), &dataSize) != ERROR_SUCCESS)
                break;
            name.resize(nameLength);
            data.resize(dataSize / sizeof(wchar_t));
            values[name] = (type == REG_SZ ? L"REG_SZ " : L"other ") + std::wstring(data.c_str());
        }
        return values;
    }

    // Every file and folder below `folder` whose name holds a "?", which stands in for a
    // character that did not survive a code page.
    static std::vector<std::string> QuestionMarkNames(const std::string& folder) {
        std::vector<std::string> found;
        WIN32_FIND_DATAW entry{};
        Base::UniqueFind search(::FindFirstFileW(Utf16(folder + "\\*").c_str(), &entry));
        if (!search) return found;
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::string path = folder + "\\" + Utf8(name);
            if (name.find(L'?') != std::wstring::npos) found.push_back(path);
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                const auto below = QuestionMarkNames(path);
                found.insert(found.end(), below.begin(), below.end());
            }
        } while (::FindNextFileW(search.Get(), &entry));
        return found;
    }

    std::wstring target_, desktop_, programs_;
};

TEST_P(AnyScriptInstallTest, InstallsWithTheNamesAsTheyAreOrEndsInTheUsualFailure) {
    const ScriptCase& c = GetParam();
    const std::string target = Utf8(target_), desktop = Utf8(desktop_), programs = Utf8(programs_);
    if (c.length == Length::NearLimit) {
        ASSERT_GT(target.size(), static_cast<std::size_t>(MAX_PATH)) << "the UTF-8 form fits in MAX_PATH bytes";
        ASSERT_GT(desktop.size(), static_cast<std::size_t>(MAX_PATH));
    }
    if (c.entry == Entry::Typed) {
        ASSERT_NO_FATAL_FAILURE(TypeTarget());
    } else {
        ASSERT_NO_FATAL_FAILURE(PickTarget());
    }
    ASSERT_EQ(Target(), target);
    if (c.length == Length::Short) SaveWindowShot(main_, std::string("main-window-any-script-") + c.name);

    const auto memo = MemoLines();
    ASSERT_NO_FATAL_FAILURE(PressNextAndAccept());
    if (c.length == Length::OverLimit) {
        ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::ErrorBox));
        HWND box = WaitForMessageDialog("Error");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(ReadMessageBox(box).text, "Unable to create folder: " + target + ". \rChose another one.");
        SaveWindowShot(box, "error-box-any-script");
        Answer(box, "OK");
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(box); })) << "the box stayed";
        ExpectReadyState(memo);
        EXPECT_FALSE(FolderExists(target));
        EXPECT_TRUE(FilesBelow(scratch_.Path()).empty()) << "files written for a folder Windows refuses";
        EXPECT_TRUE(LocaleValuesUtf16().empty());
    } else {
        ASSERT_EQ(ToString(WaitForOutcome()), ToString(Outcome::ShortcutOffer));
        Click(Control(ShortcutDialog(), ShortcutBitBtn1));
        ASSERT_NO_FATAL_FAILURE(WaitForInstalledState());
        ExpectInstalledState();
        ExpectInstalledFiles(target);
        const std::map<std::wstring, std::wstring> locale{{target_ + L"\\pavix.exe", L"REG_SZ DLL"}};
        EXPECT_TRUE(LocaleValuesUtf16() == locale) << "the locale value is not named by the program's UTF-16 path";
        EXPECT_EQ(FilesBelow(desktop), std::set<std::string>{"PAVIX.LNK"});
        EXPECT_EQ(FilesBelow(programs), std::set<std::string>{"VARNOK\\PAVIX.LNK"});
        ExpectLinkTo(desktop + "\\Pavix.lnk", target);
        ExpectLinkTo(programs + "\\Varnok\\Pavix.lnk", target);
    }
    EXPECT_EQ(QuestionMarkNames(scratch_.Path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Names, AnyScriptInstallTest,
                         ::testing::Values(ScriptCase{"Typed", Entry::Typed, Length::Short},
                                           ScriptCase{"Picked", Entry::Picked, Length::Short},
                                           ScriptCase{"TypedNearTheLimit", Entry::Typed, Length::NearLimit},
                                           ScriptCase{"PickedNearTheLimit", Entry::Picked, Length::NearLimit},
                                           ScriptCase{"TypedOverTheLimit", Entry::Typed, Length::OverLimit}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace UiDriver
