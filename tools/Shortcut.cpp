// Writing one shell link to a program, on the desktop or in a Start-menu group.
#include "MyTools.h"

#include "AnsiText.h"
#include "ComError.h"
#include "Handles.h"
#include "SystemLibrary.h"

#include <shlobj.h>

#include <cstring>
#include <cwchar>

namespace MyTools {

namespace {

constexpr const char* kExplorerKey = "Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer";

// Fails the way the application's interface casts fail.
template <typename T>
Base::ComPtr<T> Query(IUnknown* object, REFIID iid) {
    Base::ComPtr<T> result;
    if (FAILED(object->QueryInterface(iid, result.PutVoid())) || !result) {
        throw Base::PlatformError("Interface not supported");
    }
    return result;
}

// A value of "Shell Folders" below `explorer`, used as stored (an expandable string is
// not expanded). A missing key or value reads as the empty string.
std::string ReadShellFolder(HKEY explorer, const std::string& name) {
    Base::UniqueKey folders;
    if (!explorer ||
        ::RegOpenKeyExA(explorer, "Shell Folders", 0, KEY_READ, folders.Put()) != ERROR_SUCCESS) {
        return {};
    }
    DWORD type = 0;
    DWORD size = 0;
    if (::RegQueryValueExA(folders.Get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        return {};
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) throw Base::PlatformError("Invalid data type for '" + name + "'");
    // The size asked for without a buffer may count the stored UTF-16 bytes, fewer than
    // the value takes in UTF-8; the read that does not fit answers the size it needs.
    std::string value;
    LSTATUS status = ERROR_MORE_DATA;
    for (int attempt = 0; attempt < 4 && status == ERROR_MORE_DATA; ++attempt) {
        value.assign(size, '\0');
        status = size == 0 ? ERROR_SUCCESS
                           : ::RegQueryValueExA(folders.Get(), name.c_str(), nullptr, &type,
                                                reinterpret_cast<BYTE*>(value.data()), &size);
    }
    if (status != ERROR_SUCCESS) return {};
    // The stored bytes may or may not include the terminating zero.
    value.resize(::strnlen(value.data(), size));
    return value;
}

// shell32 is loaded on first use rather than imported: loading it delays the setup's
// first window by about 15 ms under Wine, and only the shortcuts need it. It comes from
// the system folder only (Base::LoadSystemLibrary), never from the folder the setup was
// started from.
using FolderPathFunction = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);

FolderPathFunction ShellFolderPath() {
    static const Base::UniqueModule shell(Base::LoadSystemLibrary(L"shell32.dll"));
    if (!shell) return nullptr;
    return reinterpret_cast<FolderPathFunction>(
        reinterpret_cast<void*>(::GetProcAddress(shell.Get(), "SHGetFolderPathW")));
}

// The shell's own idea of a folder, or "" when it has none that exists. Asked in UTF-16
// and converted: the 8-bit form converts into at most MAX_PATH bytes, too few for a long
// path in UTF-8, while MAX_PATH UTF-16 characters hold any path the call answers.
std::string ShellFolder(int csidl) {
    const FolderPathFunction folderPath = ShellFolderPath();
    wchar_t path[MAX_PATH] = {};
    if (!folderPath || folderPath(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return {};
    return Base::Narrow(std::wstring(path, ::wcsnlen(path, MAX_PATH)));
}

}  // namespace

void CreateShortcut(const std::string& target, const std::string& arguments,
                    const std::string& workingDir, const std::string& group, bool desktop) {
    Base::ComPtr<IUnknown> object;
    OleCheck(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                IID_IUnknown, object.PutVoid()));
    const auto link = Query<IShellLinkA>(object.Get(), IID_IShellLinkA);
    const auto file = Query<IPersistFile>(object.Get(), IID_IPersistFile);

    // A link that could not take its target, arguments or folder would start the wrong
    // thing; the shell's answer goes to the error box instead. (S_FALSE, which the shell
    // may answer for a target that does not exist yet, is a success.)
    OleCheck(link->SetArguments(arguments.c_str()), "SetArguments");
    OleCheck(link->SetPath(target.c_str()), "SetPath");
    OleCheck(link->SetWorkingDirectory(workingDir.c_str()), "SetWorkingDirectory");

    // A key that cannot be opened reads like one without values, so its answer is not
    // examined here.
    Base::UniqueKey explorer;
    ::RegCreateKeyExA(HKEY_CURRENT_USER, kExplorerKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, explorer.Put(), nullptr);

    // Without a registered folder the link would land at the root of the current drive,
    // so the shell's own folder stands in; failing that, nothing is written.
    std::string folder;
    if (desktop) {
        folder = ReadShellFolder(explorer.Get(), "Desktop");
        if (folder.empty()) folder = ShellFolder(CSIDL_DESKTOPDIRECTORY);
    } else {
        std::string programs = ReadShellFolder(explorer.Get(), "Programs");
        if (programs.empty()) programs = ShellFolder(CSIDL_PROGRAMS);
        if (!programs.empty()) {
            folder = programs + "\\" + group;
            // Usually exists already; a group that cannot be made fails the save below.
            ::CreateDirectoryA(folder.c_str(), nullptr);
        }
    }
    if (folder.empty()) return;

    const std::wstring path = Base::Widen(folder + "\\" + FileNameNoExt(target) + ".lnk");
    // A link the shell cannot save is not reported: the setup has installed the program
    // by now, and the user can still start it from its folder.
    file->Save(path.c_str(), FALSE);
}

}  // namespace MyTools
