// Bilinear resampling in 16.16 fixed point.
#include "Imaging/Resample.h"

#include <algorithm>

namespace ui {

namespace {

struct Tap {
    int first;
    int second;
    std::uint32_t weight;  // of `second`, 0..65536
};

// Where each target column (or row) samples the source: centres map onto centres.
std::vector<Tap> Taps(int size, int targetSize) {
    std::vector<Tap> taps(static_cast<std::size_t>(targetSize));
    for (int i = 0; i < targetSize; ++i) {
        const long long position = ((2LL * i + 1) * size * 65536) / (2LL * targetSize) - 32768;
        const long long clamped = std::clamp<long long>(position, 0, (size - 1) * 65536LL);
        const int first = static_cast<int>(clamped >> 16);
        taps[static_cast<std::size_t>(i)] = {first, std::min(first + 1, size - 1),
                                             static_cast<std::uint32_t>(clamped & 0xFFFF)};
    }
    return taps;
}

std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) noexcept {
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        const std::uint64_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        const std::uint64_t c = (ca * (65536 - weight) + cb * weight + 32768) >> 16;
        result |= static_cast<std::uint32_t>(c) << shift;
    }
    return result;
}

}  // namespace

std::vector<std::uint32_t> ResampleBilinear(const std::vector<std::uint32_t>& source, int width, int height,
                                            int targetWidth, int targetHeight) {
    std::vector<std::uint32_t> target;
    if (width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0 ||
        source.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return target;
    }
    target.resize(static_cast<std::size_t>(targetWidth) * static_cast<std::size_t>(targetHeight));
    const std::vector<Tap> columns = Taps(width, targetWidth);
    const std::vector<Tap> rows = Taps(height, targetHeight);
    auto at = [&](int x, int y) { return source[static_cast<std::size_t>(y) * width + x]; };
    std::size_t out = 0;
    for (const Tap& row : rows) {
        for (const Tap& column : columns) {
            const std::uint32_t top = Blend(at(column.first, row.first), at(column.second, row.first), column.weight);
            const std::uint32_t bottom =
                Blend(at(column.first, row.second), at(column.second, row.second), column.weight);
            target[out++] = Blend(top, bottom, row.weight);
        }
    }
    return target;
}

}  // namespace ui
