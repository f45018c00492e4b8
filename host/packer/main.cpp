// packer: builds the resource object of the setup from a file list, its payload folder
// and the setup's own compiled resources, with the digest of every named data entry.
//   packer [--list file.lst --dir payload] [--res setup.res]... --out payload.o [--depfile payload.d]
// Without a list it packs the .res files alone (test builds whose list the packer would
// refuse, compiled from a resource script, still get their digests).
#include "Pack.h"
#include "PackError.h"
#include "ResourceObject.h"

#include <cstring>
#include <fstream>
#include <iostream>

namespace {

std::string DepfileEscape(const std::string& path) {
    std::string escaped;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') escaped += '\\';
        if (c == '$') escaped += '$';
        escaped += c;
    }
    return escaped;
}

int Usage() {
    std::cerr << "usage: packer [--list FILE --dir FOLDER] [--res FILE.res]... --out OBJECT [--depfile FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    packer::PackInput input;
    std::filesystem::path out;
    std::filesystem::path depfile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        if (arg == "--list") input.list = value;
        else if (arg == "--dir") input.dir = value;
        else if (arg == "--res") input.extraRes.emplace_back(value);
        else if (arg == "--out") out = value;
        else if (arg == "--depfile") depfile = value;
        else return Usage();
    }
    if (input.list.empty() != input.dir.empty() || (input.list.empty() && input.extraRes.empty()) || out.empty()) {
        return Usage();
    }

    try {
        packer::PackResult result = packer::CollectResources(input);
        const std::filesystem::path partial = out.string() + ".partial";
        packer::WriteResourceObject(std::move(result.resources), partial);
        std::filesystem::rename(partial, out);
        if (!depfile.empty()) {
            std::ofstream deps(depfile);
            deps << DepfileEscape(out.string()) << ":";
            for (const auto& path : result.inputs) deps << " \\\n  " << DepfileEscape(path.string());
            deps << "\n";
            deps.close();
            if (!deps) throw packer::PackError("cannot write the depfile " + depfile.string());
        }
    } catch (const std::exception& e) {
        std::cerr << "packer: error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
