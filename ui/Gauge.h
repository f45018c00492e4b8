// The gauge control: a window of class TGauge that draws a gauge model as a bar from
// the left with the centred percentage in the inverse of the colour beneath it. Like a
// progress bar it answers PBM_GETPOS and PBM_GETRANGE, and its window text is the
// percentage it shows. It repaints as soon as the model changes.
#pragma once

#include "Control.h"
#include "GaugeModel.h"

namespace ui {

class Gauge : public Control {
public:
    // The window class, for assistive tools and tests.
    static constexpr const char* kClassName = "TGauge";

    Gauge() = default;
    ~Gauge() override;

    void Create(Container& parent, int id, const Bounds& bounds);
    MyTools::GaugeModel& Model() noexcept { return model_; }
    KeyRole Keys() const noexcept override { return {.tabStop = false}; }

    // Draws the gauge as it is now into `dc`, `width` × `height` pixels.
    void PaintTo(HDC dc, int width, int height);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    void ModelChanged() noexcept;

    MyTools::GaugeModel model_;
};

}  // namespace ui
