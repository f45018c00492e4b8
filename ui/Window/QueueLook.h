// Looking at the thread's queue while long work runs inside a click handler. Windows counts
// a window whose thread has not looked at its queue for five seconds as hung and covers it
// with a frozen "(Not Responding)" copy, which offers to end the program; a look without
// taking anything out counts, and it delivers what other threads and processes send to the
// thread's windows meanwhile (a screen reader's WM_GETOBJECT, the session's end), while
// input stays queued. WorkGuard.h says how those are answered during the work.
#pragma once

#include "GaugeModel.h"

#include <windows.h>

namespace ui {

// Looks once, PM_NOREMOVE: nothing is taken out of the queue and no posted message is
// dispatched, only sent ones are delivered.
void LookAtQueue() noexcept;

// Looks at the queue at the signs of life of `progress` (GaugeModel::StillWorking) while it
// lives: at the first, then at the first that comes kInterval or more after the last look.
class QueueLook {
public:
    // A look costs about 55 microseconds under Wine, which goes to the display server for
    // it: once for each of 5,000 small files, that would add a sixth to the copy. Within
    // this interval a tool that asks waits no longer than a person notices, and Windows'
    // five seconds are far off.
    static constexpr ULONGLONG kInterval = 25;  // milliseconds

    explicit QueueLook(Base::GaugeModel& progress);
    ~QueueLook();
    QueueLook(const QueueLook&) = delete;
    QueueLook& operator=(const QueueLook&) = delete;

private:
    void SignOfLife() noexcept;

    Base::GaugeModel& progress_;
    ULONGLONG lastLook_ = 0;
    bool looked_ = false;
};

}  // namespace ui
