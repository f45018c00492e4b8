// Host access for tests under Wine. Wine starts host (ELF) programs through
// CreateProcess but hands back no process handle and no redirected output, so a
// command runs inside /bin/sh, which writes its output to a file and renames the file
// into place when done; the test waits for that file, with a bound.
#include "WineHost.h"

#include "Files.h"

#include <windows.h>

#include <stdexcept>

namespace TestSupport {

namespace {

// One argument quoted so that the Windows command-line rules give it back unchanged.
std::string QuoteArgument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

std::string TempFileBase() {
    static int counter = 0;
    char temp[MAX_PATH];
    const DWORD length = ::GetTempPathA(MAX_PATH, temp);
    if (length == 0 || length >= MAX_PATH) throw std::runtime_error("no temporary folder");
    return std::string(temp, length) + "native-" + std::to_string(::GetCurrentProcessId()) + "-" +
           std::to_string(++counter);
}

}  // namespace

std::string UnixPath(const std::string& windowsPath) {
    // Wine's own export: a UTF-16 path in, a host path out (freed from the process heap).
    using Convert = char*(__cdecl*)(const wchar_t*);
    const auto convert = reinterpret_cast<Convert>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!convert) throw std::runtime_error("not running under Wine");
    std::wstring wide(windowsPath.size() + 1, L'\0');
    const int length = ::MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide.data(),
                                             static_cast<int>(wide.size()));
    if (length <= 0) throw std::runtime_error("cannot convert " + windowsPath);
    char* unix = convert(wide.c_str());
    if (!unix) throw std::runtime_error("no host path for " + windowsPath);
    std::string result = unix;
    ::HeapFree(::GetProcessHeap(), 0, unix);
    return result;
}

NativeResult RunNative(const std::vector<std::string>& argv, unsigned timeoutMs) {
    const std::string out = TempFileBase();
    const std::string unixOut = UnixPath(out);
    std::string commandLine =
        "/bin/sh -c " +
        QuoteArgument("out=$1; shift; \"$@\" >\"$out.tmp\" 2>&1; echo $? >\"$out.rc\"; mv \"$out.tmp\" \"$out\"") +
        " sh " + QuoteArgument(unixOut);
    for (const auto& argument : argv) commandLine += " " + QuoteArgument(argument);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        throw std::runtime_error("cannot start " + commandLine);
    }
    // Host programs come without handles: Wine then leaves hProcess null and hThread
    // undefined (often the value of a live handle of ours, such as stdout), so only a
    // real process's pair is closed.
    if (process.hProcess) {
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }

    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    while (::GetFileAttributesA(out.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (::GetTickCount64() > deadline) throw std::runtime_error("timed out: " + commandLine);
        ::Sleep(20);
    }
    NativeResult result;
    result.output = ReadFileBytes(out);
    result.exitCode = std::stoi("0" + ReadFileBytes(out + ".rc"));
    ::DeleteFileA(out.c_str());
    ::DeleteFileA((out + ".rc").c_str());
    return result;
}

MappedDrive::MappedDrive(const std::string& folder) {
    const std::string target = UnixPath(folder);
    // ln refuses an existing name, so two tests never share a letter.
    for (char letter = 'Y'; letter >= 'M'; --letter) {
        if (::GetLogicalDrives() & (1u << (letter - 'A'))) continue;
        const std::string device = std::string(1, static_cast<char>(letter - 'A' + 'a')) + ":";
        const NativeResult made = RunNative(
            {"/bin/sh", "-c", "ln -s \"$1\" \"${WINEPREFIX:-$HOME/.wine}/dosdevices/$2\"", "sh", target, device});
        if (made.exitCode == 0) {
            letter_ = letter;
            return;
        }
    }
    throw std::runtime_error("no free drive letter for " + folder);
}

MappedDrive::~MappedDrive() {
    const std::string device = std::string(1, static_cast<char>(letter_ - 'A' + 'a')) + ":";
    try {
        RunNative({"/bin/sh", "-c", "link=\"${WINEPREFIX:-$HOME/.wine}/dosdevices/$1\"; [ -L \"$link\" ] && rm \"$link\"",
                   "sh", device});
    } catch (...) {
        // Leaving a stale letter behind is better than ending the test run here.
    }
}

}  // namespace TestSupport
