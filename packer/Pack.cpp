// Collecting the payload entries and the setup's own resources.
#include "Pack.h"

#include "PackError.h"
#include "ResFile.h"

#include <system_error>

namespace packer {

PackResult CollectResources(const PackInput& input) {
    PackResult result;
    const FileList list = ReadFileList(input.list);
    result.inputs.push_back(input.list);

    // The same limit as a payload file's, so the size fits the resource's 32 bits;
    // not tested, as that would take a 2 GB list.
    if (list.text.size() > 0x7FFFFFFF) {
        throw PackError(input.list.string() + ": the file list is " + std::to_string(list.text.size()) +
                        " bytes long; at most 2147483647 can be stored");
    }

    // The list itself is always stored, whether or not it names itself.
    Resource listEntry;
    listEntry.type = ResId::Number(kRtRcData);
    listEntry.name = ResId::Name(kListEntry);
    listEntry.language = kPolish;
    listEntry.size = static_cast<std::uint32_t>(list.text.size());
    listEntry.bytes.assign(list.text.begin(), list.text.end());
    result.resources.push_back(std::move(listEntry));

    for (const ListedFile& file : list.files) {
        if (file.isList) continue;
        const std::filesystem::path path = PayloadPath(input.dir, file.line);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            throw PackError(input.list.string() + ": file list line " + std::to_string(file.lineNumber) + " (\"" +
                            file.line + "\") names a file that is missing: " + path.string());
        }
        const auto size = std::filesystem::file_size(path, error);
        if (error || size > 0x7FFFFFFF) throw PackError("cannot package " + path.string());
        Resource entry;
        entry.type = ResId::Number(kRtRcData);
        entry.name = ResId::Name(file.entry);
        entry.language = kPolish;
        entry.size = static_cast<std::uint32_t>(size);
        entry.file = path;
        result.resources.push_back(std::move(entry));
        result.inputs.push_back(path);
    }

    for (const auto& res : input.extraRes) {
        for (Resource& resource : ReadResFile(res)) result.resources.push_back(std::move(resource));
        result.inputs.push_back(res);
    }
    return result;
}

}  // namespace packer
