// Command line, expected version and result file of the UI driver.
#include "Options.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace UiDriver {

namespace {
Options options;
}

std::string WindowsPath(const std::string& path) {
    if (path.empty() || path[0] != '/') return path;
    std::string windows = "Z:" + path;
    for (char& c : windows)
        if (c == '/') c = '\\';
    return windows;
}

void ParseOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) throw std::invalid_argument("missing value after " + name);
        const std::string value = WindowsPath(argv[++i]);
        if (name == "--setup") options.setup = value;
        else if (name == "--missing-list") options.missingList = value;
        else if (name == "--empty-list") options.emptyList = value;
        else if (name == "--file-list") options.fileList = value;
        else if (name == "--no-nerolt") options.noNerolt = value;
        else if (name == "--no-nerolt-list") options.noNeroltList = value;
        else if (name == "--long-install") options.longInstall = value;
        else if (name == "--long-install-list") options.longInstallList = value;
        else if (name == "--planted-dll") options.plantedDll = value;
        else if (name == "--dpi") options.dpi = std::stoi(value);
        else throw std::invalid_argument("unknown option " + name);
    }
}

const Options& TheOptions() { return options; }

std::string ExpectedVersion() {
    std::ifstream in(options.fileList, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the file list " + options.fileList);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text.substr(text.find_last_of("\r\n") + 1);
}

void ReportResult(int status) {
    const char* path = std::getenv("UI_SESSION_RESULT");
    if (!path || !*path) return;
    std::ofstream(path) << status << '\n';
}

}  // namespace UiDriver
