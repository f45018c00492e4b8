// A button glyph drawn again and again, as paints come: each drawing is the one a glyph
// drawing for the first time makes, however the scale, the state and the face change
// between them (the glyph keeps its last scaled drawing).
#include "TestForm.h"

#include "FormResources.h"
#include "Imaging/Glyph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Look {
    int dpi;
    bool enabled;
    COLORREF face;
};

// The drawing of `glyph` with `look` at the top-left of a canvas that fits it at 200 %.
std::vector<DWORD> Drawing(ui::Glyph& glyph, const Look& look) {
    Canvas canvas(40, 40);
    if (!canvas.Ready()) return {};
    RECT all{0, 0, 40, 40};
    ::FillRect(canvas.Dc(), &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    glyph.Draw(canvas.Dc(), 1, 1, look.enabled, look.face, look.dpi);
    return canvas.Pixels();
}

TEST(GlyphTest, EveryDrawingIsTheFirstDrawingOfItsLook) {
    // One thing changes at a time; the second look repeats the first.
    const Look looks[] = {
        {144, true, RGB(166, 202, 240)}, {144, true, RGB(166, 202, 240)}, {144, false, RGB(166, 202, 240)},
        {144, false, RGB(212, 208, 200)}, {96, false, RGB(212, 208, 200)}, {192, false, RGB(212, 208, 200)},
        {192, true, RGB(212, 208, 200)},  {120, true, RGB(212, 208, 200)},
    };
    HMODULE module = ::GetModuleHandleA(nullptr);
    for (int resource : {IDB_GLYPH_OK, IDB_GLYPH_CANCEL2}) {
        ui::Glyph kept = ui::Glyph::Load(module, resource);
        ASSERT_FALSE(kept.Empty()) << resource;
        for (const Look& look : looks) {
            ui::Glyph fresh = ui::Glyph::Load(module, resource);
            const std::vector<DWORD> expected = Drawing(fresh, look);
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(Drawing(kept, look), expected)
                << "glyph " << resource << " at " << look.dpi << (look.enabled ? ", enabled" : ", disabled");
        }
    }
}

}  // namespace
