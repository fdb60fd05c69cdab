// The two palettes slot by slot, their interpolation, and the process-wide mode with its
// 200 ms fade (driven in real time: the fade is a real animation).
#include "core/app_theme.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QEventLoop>
#include <QMetaProperty>
#include <QTimer>

using namespace bk;

namespace {

// The alpha is part of the text, as #AARRGGBB, because some slots are partly transparent and a
// mismatch in alpha alone would otherwise print as two equal colours.
QString hex(const QColor &c) {
    return c.name(QColor::HexArgb).toUpper();
}

// Timers and animations move only while events are processed, so a plain sleep would leave the
// fade standing still.
void runEventLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Every test starts and ends in the dark mode with the fade finished.
class AppThemeMode : public ::testing::Test {
protected:
    void SetUp() override { settleDark(); }
    void TearDown() override { settleDark(); }
    static void settleDark() {
        // The theme object is shared by the whole process, so a mode left behind would reach the
        // next test. The wait below is needed even when the mode is dark already, because a fade
        // may still be running; the extra 100 ms allow for late timers.
        if (!AppTheme::instance()->isDark()) AppTheme::instance()->toggle();
        runEventLoopFor(AppTheme::kTransitionMs + 100);
    }
};

} // namespace

TEST(BkTheme, BothInstancesHoldTheirThirteenSlotsInOrder) {
    // Row i is compared with entry i of colorSlots(), so the order of the rows matters. The values
    // are 0xAARRGGBB: the B3 in front of surface is an alpha of 179.
    const struct {
        const char *slot;
        quint32 dark, light;
    } table[] = {
        {"bg", 0xFF000000, 0xFFF3F6FB},        {"surface", 0xB3000000, 0xFFFFFFFF},
        {"panel", 0xFF0A2E6B, 0xFFE7F0FF},     {"panelDeep", 0xFF04163B, 0xFFCFE2FF},
        {"accent", 0xFF00E5FF, 0xFF0077CC},    {"primary", 0xFF00E5FF, 0xFF0077CC},
        {"gold", 0xFFFFD24A, 0xFFFFC107},      {"orange", 0xFFFFA500, 0xFFFF8F00},
        {"green", 0xFF18B84A, 0xFF1B8F3A},     {"red", 0xFFD13A3A, 0xFFD32F2F},
        {"text", 0xFFFFFFFF, 0xFF0B1320},      {"textMuted", 0xB3FFFFFF, 0xFF415066},
        {"onPrimary", 0xFF000000, 0xFF0B1320},
    };
    const QList<QColor> dark = BkTheme::dark().colorSlots();
    const QList<QColor> light = BkTheme::light().colorSlots();
    ASSERT_EQ(dark.size(), 13);
    ASSERT_EQ(light.size(), 13);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(dark[i].rgba(), table[i].dark)
            << table[i].slot << " (dark) is " << hex(dark[i]).toStdString();
        EXPECT_EQ(light[i].rgba(), table[i].light)
            << table[i].slot << " (light) is " << hex(light[i]).toStdString();
        // The slots are also what QML reads by name.
        const int p = BkTheme::staticMetaObject.indexOfProperty(table[i].slot);
        // An unknown name gives -1, and the assertion ends the test before that is used as an
        // index.
        ASSERT_GE(p, 0) << table[i].slot;
        // readOnGadget() takes an address, so the theme needs a named object.
        const BkTheme d = BkTheme::dark();
        EXPECT_EQ(BkTheme::staticMetaObject.property(p).readOnGadget(&d).value<QColor>().rgba(),
                  table[i].dark)
            << table[i].slot;
    }
    EXPECT_FALSE(BkTheme::dark().isLight);
    EXPECT_TRUE(BkTheme::light().isLight);
}

TEST(BkTheme, LerpGivesEachEndAtZeroAndOne) {
    const BkTheme dark = BkTheme::dark(), light = BkTheme::light();
    EXPECT_EQ(dark.lerp(light, 0.0), dark);
    EXPECT_EQ(dark.lerp(light, 1.0), light);
    EXPECT_EQ(light.lerp(dark, 0.0), light);
    EXPECT_EQ(light.lerp(dark, 1.0), dark);
    // Mixing a theme with itself must not drift through rounding, whatever the fraction.
    EXPECT_EQ(dark.lerp(dark, 0.37), dark);
}

TEST(BkTheme, LerpMixesAlphaRedGreenAndBlueSeparately) {
    // Halves round up: the red of bg goes from 0 to 243, and the middle, 121.5, becomes 122.
    // Colours are not weighted by alpha, so surface gets 128 in each channel although its dark end
    // is partly transparent.
    const BkTheme mid = BkTheme::dark().lerp(BkTheme::light(), 0.5);
    const struct {
        const char *slot;
        QColor got;
        int a, r, g, b;
    } cases[] = {
        // 0xFF000000 → 0xFFF3F6FB
        {"bg", mid.bg, 255, 122, 123, 126},
        // 0xB3000000 → 0xFFFFFFFF: the alpha moves too
        {"surface", mid.surface, 217, 128, 128, 128},
        // 0xB3FFFFFF → 0xFF415066
        {"textMuted", mid.textMuted, 217, 160, 168, 179},
        // 0xFF00E5FF → 0xFF0077CC
        {"primary", mid.primary, 255, 0, 174, 230},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.got.alpha(), c.a) << c.slot;
        EXPECT_EQ(c.got.red(), c.r) << c.slot;
        EXPECT_EQ(c.got.green(), c.g) << c.slot;
        EXPECT_EQ(c.got.blue(), c.b) << c.slot;
    }
    const BkTheme quarter = BkTheme::dark().lerp(BkTheme::light(), 0.25);
    // A quarter of the way from white to 0B1320: red is 255 - 244 / 4 = 194, green 255 - 236 / 4 =
    // 196, and blue 199.25, rounded to 199.
    EXPECT_EQ(quarter.text.rgba(), qRgba(194, 196, 199, 255)) << hex(quarter.text).toStdString();
}

TEST_F(AppThemeMode, ToggleTwiceReturnsToDark) {
    AppTheme *theme = AppTheme::instance();
    int modeChanges = 0;
    // Kept so that it can be cut at the end: the theme outlives this test, and the lambda refers
    // to a local counter.
    const auto counting =
        QObject::connect(theme, &AppTheme::modeChanged, theme, [&modeChanges] { ++modeChanges; });
    ASSERT_TRUE(theme->isDark());
    theme->toggle();
    EXPECT_FALSE(theme->isDark());
    EXPECT_EQ(modeChanges, 1);
    // The mode flips at once while the palette follows by animation. No event loop has run since
    // the first toggle, so this one turns back a fade that has hardly begun.
    theme->toggle();
    EXPECT_TRUE(theme->isDark());
    EXPECT_EQ(modeChanges, 2);
    runEventLoopFor(AppTheme::kTransitionMs + 100);
    EXPECT_EQ(theme->bk(), BkTheme::dark()) << "a fade back ends on the dark palette";
    QObject::disconnect(counting);
}

TEST_F(AppThemeMode, PaletteFadesToTheNewModeOverTheTransition) {
    AppTheme *theme = AppTheme::instance();
    QList<QColor> backgrounds;
    const auto recording =
        QObject::connect(theme, &AppTheme::bkChanged, theme, [&] { backgrounds << theme->bk().bg; });
    theme->toggle();
    EXPECT_NE(theme->bk(), BkTheme::light()) << "the palette does not jump";
    runEventLoopFor(AppTheme::kTransitionMs + 100);
    // Has to happen before the test returns, since TearDown() fades back to dark and would append
    // to a list that is gone.
    QObject::disconnect(recording);

    EXPECT_EQ(theme->bk(), BkTheme::light());
    EXPECT_TRUE(theme->bk().isLight);
    const bool sawMix = std::any_of(backgrounds.begin(), backgrounds.end(), [](const QColor &c) {
        return c != BkTheme::dark().bg && c != BkTheme::light().bg;
    });
    EXPECT_TRUE(sawMix) << "no palette between the two was published";
    // The red of the background climbs from 0 to 243, so a smaller value after a larger one would
    // mean the fade ran backwards.
    for (int i = 1; i < backgrounds.size(); ++i)
        EXPECT_GE(backgrounds[i].red(), backgrounds[i - 1].red()) << "the fade goes one way";
}
