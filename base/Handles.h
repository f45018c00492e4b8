// Move-only owners for Win32 handles, registry keys and COM interfaces, so that every
// handle is released on every path, also when an exception unwinds.
#pragma once

#include <windows.h>

#include <utility>

namespace Base {

// Owns one handle-like value; Traits says what "none" is and how to release it.
template <typename Traits>
class UniqueOwner {
public:
    using Value = typename Traits::Value;

    UniqueOwner() noexcept = default;
    explicit UniqueOwner(Value value) noexcept : value_(value) {}
    UniqueOwner(UniqueOwner&& other) noexcept : value_(other.Release()) {}
    UniqueOwner& operator=(UniqueOwner&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueOwner(const UniqueOwner&) = delete;
    UniqueOwner& operator=(const UniqueOwner&) = delete;
    ~UniqueOwner() { Reset(); }

    Value Get() const noexcept { return value_; }
    explicit operator bool() const noexcept { return value_ != Traits::None(); }
    Value Release() noexcept { return std::exchange(value_, Traits::None()); }
    void Reset(Value value = Traits::None()) noexcept {
        Value old = std::exchange(value_, value);
        if (old != Traits::None()) Traits::Close(old);
    }
    // For out-parameters of creating calls: releases the old value first.
    Value* Put() noexcept {
        Reset();
        return &value_;
    }

private:
    Value value_ = Traits::None();
};

struct FileHandleTraits {
    using Value = HANDLE;
    static Value None() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Value h) noexcept { ::CloseHandle(h); }
};
using UniqueFile = UniqueOwner<FileHandleTraits>;

struct KernelHandleTraits {
    using Value = HANDLE;
    static Value None() noexcept { return nullptr; }
    static void Close(Value h) noexcept { ::CloseHandle(h); }
};
using UniqueHandle = UniqueOwner<KernelHandleTraits>;

struct RegKeyTraits {
    using Value = HKEY;
    static Value None() noexcept { return nullptr; }
    static void Close(Value h) noexcept { ::RegCloseKey(h); }
};
using UniqueKey = UniqueOwner<RegKeyTraits>;

struct ModuleTraits {
    using Value = HMODULE;
    static Value None() noexcept { return nullptr; }
    static void Close(Value h) noexcept { ::FreeLibrary(h); }
};
using UniqueModule = UniqueOwner<ModuleTraits>;

// A directory search of FindFirstFileA.
struct FindHandleTraits {
    using Value = HANDLE;
    static Value None() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Value h) noexcept { ::FindClose(h); }
};
using UniqueFind = UniqueOwner<FindHandleTraits>;

// A counted reference to a COM interface.
template <typename T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            Reset();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() { Reset(); }

    T* Get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    void Reset() noexcept {
        if (p_) std::exchange(p_, nullptr)->Release();
    }
    T** Put() noexcept {
        Reset();
        return &p_;
    }
    void** PutVoid() noexcept { return reinterpret_cast<void**>(Put()); }

private:
    T* p_ = nullptr;
};

}  // namespace Base
