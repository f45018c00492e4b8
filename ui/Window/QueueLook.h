// Looking at the thread's queue while long work runs inside a click handler. Windows counts
// a window whose thread has not looked at its queue for five seconds as hung and covers it
// with a frozen "(Not Responding)" copy, which offers to end the program; a look without
// taking anything out counts, and it delivers what other threads and processes send to the
// thread's windows meanwhile (a screen reader's WM_GETOBJECT, the session's end), while
// input stays queued. WorkGuard.h says how those are answered during the work.
#pragma once

#include "GaugeModel.h"

namespace ui {

// Looks once, PM_NOREMOVE: nothing is taken out of the queue and no posted message is
// dispatched, only sent ones are delivered.
void LookAtQueue() noexcept;

// Looks at the queue at each sign of life of `progress` (GaugeModel::StillWorking) while it
// lives.
class QueueLook {
public:
    explicit QueueLook(Base::GaugeModel& progress);
    ~QueueLook();
    QueueLook(const QueueLook&) = delete;
    QueueLook& operator=(const QueueLook&) = delete;

private:
    Base::GaugeModel& progress_;
};

}  // namespace ui
