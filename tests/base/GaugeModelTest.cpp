// The progress gauge's model: range rules, the percentage it shows, and the
// synchronous repaint notice that lets a gauge show every step inside a click handler.
#include "GaugeModel.h"
#include "PlatformError.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using Base::GaugeModel;
using Base::PlatformError;

GaugeModel Gauge(int max, int position) {
    GaugeModel gauge;
    gauge.SetMax(max);
    gauge.SetPosition(position);
    return gauge;
}

TEST(GaugeModel, ClampsThePositionToItsRange) {
    struct Case {
        int max, requested, expected;
    } const cases[] = {
        {10, 7, 7}, {10, -5, 0}, {10, 11, 10}, {10, INT_MAX, 10}, {0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.max << ", position " << c.requested);
        EXPECT_EQ(Gauge(c.max, c.requested).Position(), c.expected);
    }

    GaugeModel lowered = Gauge(10, 8);
    lowered.SetMax(5);
    EXPECT_EQ(lowered.Position(), 5) << "lowering the maximum pulls the position along";
}

TEST(GaugeModel, RefusesAMaximumBelowTheMinimumAndKeepsItsState) {
    GaugeModel gauge = Gauge(10, 4);
    try {
        gauge.SetMax(-1);
        FAIL() << "a maximum of -1 was accepted";
    } catch (const PlatformError&) {
    }
    EXPECT_EQ(gauge.Max(), 10);
    EXPECT_EQ(gauge.Position(), 4);
    EXPECT_NO_THROW(gauge.SetMax(0)) << "a maximum equal to the minimum is allowed";
}

TEST(GaugeModel, ShowsTheTruncatedWholePercentage) {
    struct Case {
        int max, position;
        const char* text;
    } const cases[] = {
        {10, 0, "0%"},    {10, 3, "30%"},    {10, 10, "100%"},
        {3, 1, "33%"},    {3, 2, "66%"},     {200, 199, "99%"},  // truncated, never rounded up
        {0, 0, "0%"},                                             // empty range
        {INT_MAX, INT_MAX - 1, "99%"},                            // no overflow on the way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " of " << c.max);
        EXPECT_EQ(Gauge(c.max, c.position).Text(), c.text);
    }
}

TEST(GaugeModel, TellsItsViewAtOnceWhenTheShownTextChanges) {
    GaugeModel gauge;
    gauge.SetMax(4);
    std::vector<std::string> shown;
    gauge.SetListener([&] { shown.push_back(gauge.Text()); });
    for (int position = 1; position <= 4; ++position) {
        gauge.SetPosition(position);
        // Synchronous: the view already knows the new text when the setter returns.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), gauge.Text());
    }
    gauge.SetMax(8);
    EXPECT_EQ(shown.back(), "50%") << "a new maximum changes the shown text too";
}

}  // namespace
