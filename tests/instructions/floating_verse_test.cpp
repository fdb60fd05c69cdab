// The drifting references of the verse background: the bounce rule and what a long run keeps.
#include "instructions/floating_verse.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace bk;

// Checks stepVerse first on single steps worked out by hand, then over long runs of verses from
// createVerse. A step adds each axis's speed to its position; when that reaches 0.05 or 0.95, the
// verse is put just inside at 0.051 or 0.949 and its speed turns around with 90 % left. The axes
// bounce independently, and text and size pass through unchanged.
TEST(FloatingVerseStep, MovesAndBouncesOffEachEdgeWithATenthLessSpeed) {
    struct Case {
        const char *name;
        double x, vx, y, vy;
        double nx, nvx, ny, nvy;
    };
    // Left edge: 0.052 - 0.004 = 0.048 is past 0.05, so x becomes 0.051 and the speed 0.004 * 0.9
    // = 0.0036. In the next case 0.054 - 0.004 lands on 0.05 itself, which already counts as a
    // bounce.
    const QList<Case> cases = {
        {"free", 0.5, 0.004, 0.5, -0.002, 0.504, 0.004, 0.498, -0.002},
        {"left edge", 0.052, -0.004, 0.5, 0, 0.051, 0.0036, 0.5, 0},
        {"exactly on the low edge", 0.054, -0.004, 0.5, 0, 0.051, 0.0036, 0.5, 0},
        {"right edge", 0.948, 0.003, 0.5, 0, 0.949, -0.0027, 0.5, 0},
        {"bottom edge, x untouched", 0.3, 0.001, 0.949, 0.002, 0.301, 0.001, 0.949, -0.0018},
        {"corner: both axes bounce", 0.051, -0.002, 0.949, 0.004, 0.051, 0.0018, 0.949, -0.0036},
    };
    for (const Case &c : cases) {
        FloatingVerse v;
        v.x = c.x, v.vx = c.vx, v.y = c.y, v.vy = c.vy;
        const FloatingVerse n = stepVerse(v);
        // Decimal values such as 0.0036 have no exact binary form, so the results are compared
        // with a tiny tolerance.
        EXPECT_NEAR(n.x, c.nx, 1e-12) << c.name;
        EXPECT_NEAR(n.vx, c.nvx, 1e-12) << c.name;
        EXPECT_NEAR(n.y, c.ny, 1e-12) << c.name;
        EXPECT_NEAR(n.vy, c.nvy, 1e-12) << c.name;
        EXPECT_EQ(n.text, v.text);
        EXPECT_EQ(n.size, v.size);
    }
}

TEST(FloatingVerseStep, ALongRunStaysInsideSlowsDownAndKeepsMoving) {
    // A fixed seed gives the same 50 verses on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int k = 0; k < 50; ++k) {
        FloatingVerse v = createVerse(random);
        ASSERT_TRUE(verseReferences().contains(v.text));
        // A new verse may start on an edge, but after one step the bounds in the loop below are
        // strict.
        ASSERT_TRUE(v.x >= 0.05 && v.x <= 0.95 && v.y >= 0.05 && v.y <= 0.95);
        ASSERT_TRUE(std::abs(v.vx) <= 0.004 && std::abs(v.vy) <= 0.004);
        ASSERT_TRUE(v.size >= 10 && v.size <= 16 && v.opacity >= 0.4 && v.opacity <= 0.7);
        const double speed0 = std::abs(v.vx) + std::abs(v.vy);
        int bounces = 0;
        for (int frame = 0; frame < 20'000; ++frame) {
            const FloatingVerse n = stepVerse(v);
            ASSERT_GT(n.x, 0.05);
            ASSERT_LT(n.x, 0.95);
            ASSERT_GT(n.y, 0.05);
            ASSERT_LT(n.y, 0.95);
            // A bounce turns the speed around and keeps 90 % of it; otherwise it stays.
            for (auto [before, after] : {std::pair{v.vx, n.vx}, std::pair{v.vy, n.vy}}) {
                // Exact comparison is right here: a speed that did not bounce is carried over
                // unchanged, and an axis at rest stays at 0.
                if (before == after) continue;
                ++bounces;
                ASSERT_NEAR(std::abs(after), 0.9 * std::abs(before), 1e-15);
            }
            v = n;
        }
        EXPECT_LE(std::abs(v.vx) + std::abs(v.vy), speed0);
        // Very slow verses are left out, as they may not cross often enough. At 0.001 on one axis
        // a crossing from 0.051 to 0.949 takes about 900 frames, and each bounce makes the next
        // one longer by a factor of 1 / 0.9.
        if (speed0 > 0.001) {
            EXPECT_GT(bounces, 10) << "a verse that moves reaches the edges";
        }
    }
}
