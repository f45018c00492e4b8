// A picture control: shows a decoded picture at its own size at the control's top-left
// corner, neither stretched nor centred; the rest shows the parent's colour.
#pragma once

#include "Control.h"
#include "Jpeg.h"

namespace ui {

class Image : public Control {
public:
    void Create(Container& parent, int id, const Bounds& bounds);
    void SetPicture(DecodedPicture picture);
    bool IsTabStop() const noexcept override { return false; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) override;

private:

    DecodedPicture picture_;
};

}  // namespace ui
