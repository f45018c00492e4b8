// The Windows side of the comparison: carries out a plan of measurements in the given
// order inside one Wine session and writes one result line per step.
//   bench_probe.exe <plan file> <results file>
// Plan lines, tab-separated: "target-root <folder>", or
//   <window|install|ours-install> <label> <round> <scratch bytes> <exe> [args...]
// Arguments are passed on as they stand (Windows paths already); "{target}" in one
// becomes the step's fresh target folder. Before each step the executable and the files
// its other arguments name are read once, untimed; an install step with scratch bytes
// then writes and deletes a scratch file of that size beside the targets, just before its
// clock starts (the warm condition, PageCache.h).
// Result lines, tab-separated:
//   kind label round status ms peak-private peak-working-set scratch-ms stamps note
// where stamps is what a contender that stamps wrote (StampReader.h), or empty.
#include "Measurement.h"
#include "Options.h"
#include "PageCache.h"
#include "Steps.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

using namespace BenchCompare;

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

void RemoveFolder(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

Measurement Run(const Step& step, const std::string& targetRoot, StampReader& stamps) {
    const std::string target = targetRoot + "\\" + step.label + "-" + step.round;
    RemoveFolder(target);
    // Untimed: the executable and any input folder or file it is given.
    ReadThrough(step.exe);
    for (const std::string& arg : step.args) {
        if (arg.find("{target}") == std::string::npos) ReadThrough(arg);
    }
    stamps.Clear();
    Measurement result;
    try {
        if (step.kind == "window") result = TimeToWindow(step, stamps);
        else if (step.kind == "install") result = InstallSilently(step, target, stamps);
        else if (step.kind == "ours-install") result = InstallOurs(step, target, stamps);
        else result.note = "unknown kind " + step.kind;
    } catch (const std::exception& error) {
        result.status = "fail";
        result.note = error.what();
    }
    RemoveFolder(target);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    int status = 1;
    try {
        if (argc != 3) throw std::invalid_argument("usage: bench_probe <plan file> <results file>");
        std::ifstream plan(UiDriver::WindowsPath(argv[1]));
        if (!plan) throw std::runtime_error(std::string("cannot read the plan ") + argv[1]);
        std::ofstream results(UiDriver::WindowsPath(argv[2]), std::ios::trunc);
        if (!results) throw std::runtime_error(std::string("cannot write ") + argv[2]);
        std::string targetRoot = ".";
        StampReader stamps;
        for (std::string line; std::getline(plan, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::vector<std::string> fields = Fields(line);
            if (fields.size() == 2 && fields[0] == "target-root") {
                targetRoot = UiDriver::WindowsPath(fields[1]);
                std::filesystem::create_directories(targetRoot);
                continue;
            }
            if (fields.size() < 5) continue;
            Step step{fields[0], fields[1], fields[2], UiDriver::WindowsPath(fields[4]), {},
                      std::stoull(fields[3]), targetRoot};
            for (size_t i = 5; i < fields.size(); ++i) step.args.push_back(fields[i]);
            const Measurement m = Run(step, targetRoot, stamps);
            results << step.kind << '\t' << step.label << '\t' << step.round << '\t' << m.status << '\t'
                    << m.milliseconds << '\t' << m.peakPrivate << '\t' << m.peakWorkingSet << '\t'
                    << m.scratchMilliseconds << '\t' << m.stamps << '\t' << m.note << std::endl;
            std::printf("%s %s round %s: %s %.1f ms %s\n", step.kind.c_str(), step.label.c_str(),
                        step.round.c_str(), m.status.c_str(), m.milliseconds, m.note.c_str());
            std::fflush(stdout);
        }
        status = 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_probe: %s\n", error.what());
    }
    UiDriver::ReportResult(status);
    return status;
}
