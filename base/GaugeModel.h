// The progress gauge without a window: range, clamped position and the percentage it
// shows. A view subscribes to repaint at once when what it shows changes, because the
// install runs inside a click handler that pumps no messages; and the window side may
// subscribe to the work's sign of life between and within steps, to show the system
// that the thread is alive.
// Errors: only SetMax raises (PlatformError), as the platform's gauge does.
#pragma once

#include <functional>
#include <string>

namespace Base {

class GaugeModel {
public:
    using Listener = std::function<void()>;

    int Min() const noexcept { return 0; }
    int Max() const noexcept { return max_; }
    int Position() const noexcept { return position_; }

    // Raises PlatformError when max lies below the minimum; the position is clamped.
    void SetMax(int max);
    void SetPosition(int position);

    // Whole percent, truncated; 0 when the range is empty.
    int Percent() const noexcept;
    // What the gauge shows: the percentage followed by "%".
    std::string Text() const;

    // Called synchronously whenever the bar or the shown percentage may have changed.
    void SetListener(Listener listener) { listener_ = std::move(listener); }

    // The work's sign of life: called by the work after each step and within a long one,
    // at least every few hundred milliseconds. Changes nothing shown.
    void StillWorking() const noexcept;
    // Called synchronously by StillWorking, which may not raise; nullptr for none.
    void SetWorkingListener(Listener listener) { workingListener_ = std::move(listener); }

private:
    void Changed();

    int max_ = 100;
    int position_ = 0;
    Listener listener_;
    Listener workingListener_;
};

}  // namespace Base
