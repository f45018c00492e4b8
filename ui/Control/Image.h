// A picture control: shows a decoded picture at its own size (scaled smoothly to the
// display's DPI) at the control's top-left corner, neither stretched to the control nor
// centred; the rest shows the parent's colour.
#pragma once

#include "Control/Control.h"
#include "Imaging/Jpeg.h"

#include <cstdint>
#include <vector>

namespace ui {

class Image : public Control {
public:
    void Create(Container& parent, int id, const Bounds& bounds);
    void SetPicture(DecodedPicture picture);
    KeyRole Keys() const noexcept override { return {.tabStop = false}; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:
    // The picture's pixels at `dpi`, made once per scale.
    const std::vector<std::uint32_t>& ScaledPixels(int dpi);

    DecodedPicture picture_;
    std::vector<std::uint32_t> scaled_;
    int scaledDpi_ = 0;
};

}  // namespace ui
