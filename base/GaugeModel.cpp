// The gauge's range rules and percentage text.
#include "GaugeModel.h"

#include "PlatformError.h"
#include "StampHooks.h"

#include <algorithm>

namespace Base {

void GaugeModel::SetMax(int max) {
    if (max < Min()) throw PlatformError("Property value out of range");
    if (max == max_) return;
    max_ = max;
    position_ = std::clamp(position_, Min(), max_);
    Changed();
}

void GaugeModel::SetPosition(int position) {
    const StampSpan stamp(StampPoint::kGaugeStep);
    position = std::clamp(position, Min(), max_);
    if (position == position_) return;
    position_ = position;
    Changed();
}

int GaugeModel::Percent() const noexcept {
    if (max_ == Min()) return 0;
    return static_cast<int>(static_cast<long long>(position_ - Min()) * 100 / (max_ - Min()));
}

std::string GaugeModel::Text() const { return std::to_string(Percent()) + "%"; }

void GaugeModel::StillWorking() const noexcept {
    if (workingListener_) workingListener_();
}

void GaugeModel::Changed() {
    if (listener_) listener_();
}

}  // namespace Base
