// GoogleTest's Notification (the start signal of its own helper threads) on a Win32 event:
// GoogleTest's default one needs std::mutex, which the toolchain's win32 thread model does
// not have. Included ahead of every GoogleTest source and test (tests/CMakeLists.txt).
#pragma once

#ifdef __cplusplus
namespace testing::internal {

class Notification {
public:
    Notification();
    ~Notification();
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify();
    void WaitForNotification();

private:
    void* event_;  // a manual-reset event, set once
};

}  // namespace testing::internal
#endif
