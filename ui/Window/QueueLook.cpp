// The look at the queue during long work.
#include "Window/QueueLook.h"

namespace ui {

void LookAtQueue() noexcept {
    MSG message;
    ::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD);
}

QueueLook::QueueLook(Base::GaugeModel& progress) : progress_(progress) {
    progress_.SetWorkingListener([this] { SignOfLife(); });
}

void QueueLook::SignOfLife() noexcept {
    const ULONGLONG now = ::GetTickCount64();
    if (looked_ && now - lastLook_ < kInterval) return;
    looked_ = true;
    lastLook_ = now;
    LookAtQueue();
}

QueueLook::~QueueLook() { progress_.SetWorkingListener(nullptr); }

}  // namespace ui
