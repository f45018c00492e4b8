// extract_one MODULE ENTRY FOLDER FILE [scanner]: writes one entry of a fixture module
// with ExtractResFile and prints "answer=true" or "answer=false". Run by CutShortWriteTest
// under a file size limit, so that the system cuts the write short. With "scanner", the
// file is opened for reading, without leave to delete it, the moment the writer's handle
// is closed, as a virus scanner or an indexer opens a file it has just seen written.
#include "Handles.h"
#include "MyTools.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

using CloseFunction = BOOL(WINAPI*)(HANDLE);

CloseFunction g_close = nullptr;
std::string g_watched;
HANDLE g_scanner = INVALID_HANDLE_VALUE;

BOOL WINAPI CloseAndScan(HANDLE handle) {
    const BOOL closed = g_close(handle);
    if (g_scanner == INVALID_HANDLE_VALUE) {
        g_scanner = ::CreateFileA(g_watched.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    return closed;
}

}  // namespace

// This program's import slot for CloseHandle, through which the toolbox's calls go.
extern "C" CloseFunction __imp_CloseHandle;

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fputs("usage: extract_one MODULE ENTRY FOLDER FILE [scanner]\n", stderr);
        return 2;
    }
    const Base::UniqueModule module(
        ::LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE));
    if (!module) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 2;
    }
    if (argc > 5 && std::string(argv[5]) == "scanner") {
        g_watched = std::string(argv[3]) + argv[4];
        DWORD old = 0;
        ::VirtualProtect(&__imp_CloseHandle, sizeof __imp_CloseHandle, PAGE_READWRITE, &old);
        g_close = __imp_CloseHandle;
        __imp_CloseHandle = CloseAndScan;
    }
    const bool answer = MyTools::ExtractResFile(module.Get(), argv[3], argv[2], argv[4]);
    std::printf("answer=%s scanner=%s\n", answer ? "true" : "false",
                g_scanner != INVALID_HANDLE_VALUE ? "opened the file" : "found no file");
    return 0;
}
