// Controls that show the install's progress: the gauge follows its model (what it
// answers as a progress bar, its window text, the bar and the inverted percentage it
// draws), both it and the memo repaint at once, and the memo's text is its lines.
#include "TestForm.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>

namespace {

class GaugeTest : public ShownFormTest {
protected:
    std::string WindowText() const {
        char text[64] = {};
        ::GetWindowTextA(form.Gauge.Handle(), text, sizeof(text));
        return text;
    }
};

// The percentage and the clamping are the model's, with their tables in its own tests;
// here the control shows whatever its model holds.
TEST_F(GaugeTest, AnswersLikeAProgressBarAndShowsItsModelsTextAsItsOwn) {
    const struct {
        int max;
        int position;
    } states[] = {{100, 37}, {3, 2}, {10, 15}, {7, -4}, {0, 5}};
    HWND gauge = form.Gauge.Handle();
    auto& model = form.Gauge.Model();
    for (const auto& s : states) {
        model.SetPosition(0);
        model.SetMax(s.max);
        model.SetPosition(s.position);
        SCOPED_TRACE("max " + std::to_string(s.max) + ", position " + std::to_string(s.position));
        EXPECT_EQ(::SendMessageA(gauge, PBM_GETPOS, 0, 0), model.Position());
        PBRANGE range{-1, -1};
        EXPECT_EQ(::SendMessageA(gauge, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), model.Min());
        EXPECT_EQ(::SendMessageA(gauge, PBM_GETRANGE, FALSE, 0), model.Max());
        EXPECT_EQ(range.iLow, model.Min());
        EXPECT_EQ(range.iHigh, model.Max());
        EXPECT_EQ(WindowText(), model.Text());
    }
}

TEST_F(GaugeTest, DrawsTheBarFromTheLeftAndThePercentageInverted) {
    const int width = 200, height = 22;
    Canvas dc(width, height);
    ASSERT_TRUE(dc.Ready());

    form.Gauge.Model().SetMax(100);
    form.Gauge.Model().SetPosition(50);
    form.Gauge.PaintTo(dc.Dc(), width, height);

    const COLORREF bar = ::GetSysColor(COLOR_ACTIVECAPTION);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The top row lies above the text.
    EXPECT_EQ(::GetPixel(dc.Dc(), 0, 0), bar);
    EXPECT_EQ(::GetPixel(dc.Dc(), width / 2 - 1, 0), bar);
    EXPECT_EQ(::GetPixel(dc.Dc(), width / 2, 0), face);
    EXPECT_EQ(::GetPixel(dc.Dc(), width - 1, 0), face);

    // "50%" straddles the bar's end, so its pixels show both inverted colours.
    int onBar = 0, onFace = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF pixel = ::GetPixel(dc.Dc(), x, y);
            onBar += pixel == (bar ^ 0xFFFFFF);
            onFace += pixel == (face ^ 0xFFFFFF);
        }
    }
    EXPECT_GT(onBar, 10);
    EXPECT_GT(onFace, 10);
}

TEST_F(GaugeTest, RepaintsAndResizesTheMemoAsSoonAsItShows) {
    auto memoHeight = [this] {
        RECT r;
        ::GetClientRect(form.Memo.Handle(), &r);
        return r.bottom;
    };
    const int full = memoHeight();
    form.Gauge.Show();
    EXPECT_EQ(memoHeight(), full - 22);

    // No message is pumped: the install calls the model from inside a click handler.
    ::UpdateWindow(form.Gauge.Handle());
    form.Gauge.Model().SetPosition(form.Gauge.Model().Position() + 1);
    EXPECT_FALSE(::GetUpdateRect(form.Gauge.Handle(), nullptr, FALSE));
    form.Memo.Add("Copy files to target folder...");
    EXPECT_FALSE(::GetUpdateRect(form.Memo.Handle(), nullptr, FALSE));

    form.Gauge.Hide();
    EXPECT_EQ(memoHeight(), full);
}

TEST_F(ShownFormTest, MemoTextIsItsLinesJoinedByCrLf) {
    form.Memo.Clear();
    char text[256] = {};
    ::GetWindowTextA(form.Memo.Handle(), text, sizeof(text));
    EXPECT_STREQ(text, "");
    for (const char* line : {" ", "version 2.00 Norwegian", ""}) form.Memo.Add(line);
    form.Memo.Add("last");
    ::GetWindowTextA(form.Memo.Handle(), text, sizeof(text));
    EXPECT_STREQ(text, " \r\nversion 2.00 Norwegian\r\n\r\nlast");
    EXPECT_EQ(form.Memo.Lines().size(), 4u);
}

}  // namespace
