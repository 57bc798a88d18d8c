/*
 * Checks the abscissa walk and the sweep foresight against their headers' examples. The walk's x
 * comes from a running sum, and a step that cannot move x, or that overflows, leaves x where it
 * was.
 */
#include "evaluation/abscissas.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "evaluation/formulas.h"
#include "evaluation/sweep.h"
#include "evaluation/tabulation.h"
#include "messages/runmessages.h"
#include "numtext/arithmeticfault.h"
#include "support/scriptedruns.h"
#include "support/testconstants.h"

namespace {

TEST(SweepAbscissas, HeaderExamples) {
    // Collects x until it leaves the range or a step fails to move; the limit of 100 values stops
    // a walk that never ends.
    const auto visited = [](double start, double bound, double step) {
        std::vector<double> xs;
        for (SweepAbscissas walk(start, bound, step); walk.InRange() && xs.size() < 100;) {
            xs.push_back(walk.Current());
            if (walk.Advance() != SweepAbscissas::Step::Moved) {
                break;
            }
        }
        return xs;
    };
    const std::vector<double> tenths = visited(0.1, 1, 0.1);
    ASSERT_EQ(tenths.size(), 10u);
    // Bit identity is the point: the running sum, not 0.1 + k * 0.1.
    EXPECT_EQ(tenths[2], 0.30000000000000004);
    EXPECT_EQ(tenths[9], 0.9999999999999999);
    EXPECT_EQ(visited(1, 0, -0.5), (std::vector<double>{1, 0.5, 0}));
    // A start beyond the bound in the step's direction yields no line at all.
    EXPECT_TRUE(visited(2, 1, 0.5).empty());
}

TEST(SweepAbscissas, StuckAndOverflowedStepsLeaveXWhereItWas) {
    // At 2⁵³, adding 1 rounds back to the same double, so the step cannot move x.
    SweepAbscissas stuck(9007199254740992.0, 1e17, 1);
    EXPECT_EQ(stuck.Advance(), SweepAbscissas::Step::Stuck);
    EXPECT_EQ(stuck.Current(), 9007199254740992.0);
    // 1.5e308 + 1e308 is past the largest double and becomes infinity.
    SweepAbscissas overflowing(1.5e308, 1.7e308, 1e308);
    EXPECT_EQ(overflowing.Advance(), SweepAbscissas::Step::Overflowed);
    EXPECT_EQ(overflowing.Current(), 1.5e308);
}

TEST(SweepForesight, HeaderExamples) {
    const SweepExtent quarters = SweepForesight(0, 1, 0.25, 100);
    EXPECT_EQ(quarters.lines, 5);
    EXPECT_EQ(quarters.widestX, 1.0);
    // A billion steps are cut at the cap: lines comes out one past 100, at 101, and widestX is
    // 100.
    const SweepExtent capped = SweepForesight(0, 1e9, 1, 100);
    EXPECT_EQ(capped.lines, 101);
    EXPECT_EQ(capped.widestX, 100.0);
}

}  // namespace
