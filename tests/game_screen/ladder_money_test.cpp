// The money text the host view shows for a ladder without entries: the stored currency, read
// again at each call so that a change made in the settings shows at once.

#include "game_screen/ladder_money.h"
#include "settings_model/settings_store.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

namespace bk {
namespace {

class LadderMoneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }
    static void storeCurrency(const CurrencySettings &currency) {
        SettingsStore(defaultKeyValueStore()).saveSettingsNow(AppSettings::defaults().copyWith(
            std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, currency));
    }
    QTemporaryDir dir;
    LadderMoney money;
};

TEST_F(LadderMoneyTest, FollowsTheStoredCurrency) {
    EXPECT_EQ(money.format(0), "$0"); // nothing stored: the default currency
    storeCurrency(CurrencySettings{"EUR", QString::fromUtf8("€"), false});
    EXPECT_EQ(money.format(0), QString::fromUtf8("0€"));
    EXPECT_EQ(money.format(1234567), QString::fromUtf8("1,234,567€"));
    storeCurrency(CurrencySettings{"NGN", QString::fromUtf8("₦"), true});
    EXPECT_EQ(money.format(0), QString::fromUtf8("₦0"));
}

} // namespace
} // namespace bk
