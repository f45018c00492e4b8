// Making, emptying and reading the stamps' block.
#include "StampReader.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace BenchCompare {

using namespace BenchStamps;

StampReader::StampReader() {
    mapping_ = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Block), kBlockName);
    if (!mapping_) throw std::runtime_error("cannot make the stamps' block");
    block_ = static_cast<Block*>(::MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(Block)));
    if (!block_) {
        ::CloseHandle(mapping_);
        throw std::runtime_error("cannot map the stamps' block");
    }
}

StampReader::~StampReader() {
    ::UnmapViewOfFile(const_cast<Block*>(block_));
    ::CloseHandle(mapping_);
}

void StampReader::Clear() noexcept { std::memset(const_cast<Block*>(block_), 0, sizeof(Block)); }

bool StampReader::Reached(Moment moment) const noexcept { return block_->moments[moment] != 0; }

std::string StampReader::Text(const bench::Stopwatch& clock) const {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    const double msPerTick = 1000.0 / static_cast<double>(frequency.QuadPart);
    std::string text;
    char item[96];
    auto add = [&] { text += (text.empty() ? "" : ";") + std::string(item); };
    for (int m = 0; m < kMoments; ++m) {
        const LONGLONG at = block_->moments[m];
        if (!at) continue;
        std::snprintf(item, sizeof item, "%s=%.3f", kMomentKeys[m], static_cast<double>(at - clock.StartTicks()) * msPerTick);
        add();
    }
    for (int c = 0; c < kCalls; ++c) {
        const LONGLONG count = block_->calls[c].count;
        if (!count) continue;
        std::snprintf(item, sizeof item, "%s=%lld/%.3f", kCallKeys[c], count,
                      static_cast<double>(block_->calls[c].ticks) * msPerTick);
        add();
    }
    return text;
}

}  // namespace BenchCompare
