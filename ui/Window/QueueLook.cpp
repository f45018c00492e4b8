// The look at the queue during long work.
#include "Window/QueueLook.h"

#include <windows.h>

namespace ui {

void LookAtQueue() noexcept {
    MSG message;
    ::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_NOYIELD);
}

QueueLook::QueueLook(Base::GaugeModel& progress) : progress_(progress) {
    progress_.SetWorkingListener([] { LookAtQueue(); });
}

QueueLook::~QueueLook() { progress_.SetWorkingListener(nullptr); }

}  // namespace ui
