// The gauge control: a window of class TGauge that draws a gauge model as a bar from
// the left with the centred percentage in the inverse of the colour beneath it. Like a
// progress bar it answers PBM_GETPOS and PBM_GETRANGE, and its window text is the
// percentage it shows. It repaints at once, and tells assistive tools that its value
// changed, whenever the percentage it shows changes; to them it is a progress bar.
#pragma once

#include "Control/Control.h"
#include "GaugeModel.h"

namespace ui {

class Gauge : public Control {
public:
    // The window class, for assistive tools and tests.
    static constexpr const char* kClassName = "TGauge";

    Gauge() = default;
    ~Gauge() override;

    void Create(Container& parent, int id, const Bounds& bounds);
    Base::GaugeModel& Model() noexcept { return model_; }
    KeyRole Keys() const noexcept override { return {.tabStop = false}; }

    // The control whose text names the gauge to assistive tools: what a sighted user
    // reads beside it.
    void SetLabel(const Control& label) noexcept { label_ = label.Handle(); }

    // Draws the gauge as it is now into `dc`, `width` × `height` pixels.
    void PaintTo(HDC dc, int width, int height);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    void ModelChanged() noexcept;
    // An assistive tool's WM_GETOBJECT: for the client area, the gauge's own accessible
    // object (GaugeAccessible.h); 0, the default answer, for anything else or when the
    // object cannot be made, and the tool then makes the system's default object.
    LRESULT AnswerGetObject(WPARAM flags, LPARAM objectId) noexcept;

    Base::GaugeModel model_;
    // The percentage the window shows now: its text, its bar and its accessible value.
    int shownPercent_ = 0;
    HWND label_ = nullptr;
};

}  // namespace ui
