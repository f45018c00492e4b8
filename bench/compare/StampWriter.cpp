// Opening the probe's block and writing stamps into it.
#include "StampWriter.h"

namespace BenchStamps {

namespace {
Block* g_block = nullptr;
}  // namespace

LONGLONG Now() noexcept {
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

void OpenBlock() noexcept {
    // Left open and mapped for the life of the process.
    HANDLE mapping = ::OpenFileMappingA(FILE_MAP_WRITE, FALSE, kBlockName);
    if (!mapping) return;
    g_block = static_cast<Block*>(::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(Block)));
}

bool Reached(Moment moment) noexcept { return g_block && g_block->moments[moment] != 0; }

void MarkFirst(Moment moment, LONGLONG ticks) noexcept {
    if (g_block && g_block->moments[moment] == 0) g_block->moments[moment] = ticks;
}

void MarkLatest(Moment moment, LONGLONG ticks) noexcept {
    if (g_block) g_block->moments[moment] = ticks;
}

void AddCall(Call call, LONGLONG ticks) noexcept {
    if (!g_block) return;
    g_block->calls[call].count += 1;
    g_block->calls[call].ticks += ticks;
}

void MarkIfPainted() noexcept {
    if (Reached(kMainFormShown) && !Reached(kFirstPaintDone) && !(HIWORD(::GetQueueStatus(QS_PAINT)) & QS_PAINT))
        MarkFirst(kFirstPaintDone);
}

void ClearCalls() noexcept {
    if (!g_block) return;
    for (CallTotal& total : g_block->calls) total = {};
}

}  // namespace BenchStamps
