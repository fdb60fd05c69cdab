// The money text the host view shows for a ladder without entries: the stored currency, read
// again at each call so that a change made in the settings shows at once.

#include "game_screen/money_text.h"
#include "settings_model/settings_store.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

namespace bk {
namespace {

class MoneyTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }
    static void storeCurrency(const CurrencySettings &currency) {
        SettingsStore(defaultKeyValueStore())
            .saveSettingsNow(AppSettings::defaults().copyWith(std::nullopt, std::nullopt, std::nullopt,
                                                              std::nullopt, std::nullopt, currency));
    }
    QTemporaryDir dir;
    MoneyText money;
};

TEST_F(MoneyTextTest, FollowsTheStoredCurrency) {
    EXPECT_EQ(money.formatMoney(0), "$0"); // nothing stored: the default currency
    storeCurrency(CurrencySettings{"EUR", QString::fromUtf8("€"), false});
    EXPECT_EQ(money.formatMoney(0), QString::fromUtf8("0€"));
    EXPECT_EQ(money.formatMoney(1234567), QString::fromUtf8("1,234,567€"));
    storeCurrency(CurrencySettings{"NGN", QString::fromUtf8("₦"), true});
    EXPECT_EQ(money.formatMoney(0), QString::fromUtf8("₦0"));
    EXPECT_EQ(money.formatNumber(1234567), "1,234,567") << "digits only, whatever the currency";
}

} // namespace
} // namespace bk
