#include "game_screen/money_text.h"

#include "game/prize_money.h"
#include "settings_model/settings_store.h"

namespace bk {

QString MoneyText::formatNumber(qint64 amount) const {
    return bk::formatNumber(amount);
}

QString MoneyText::formatMoney(qint64 amount) const {
    // Read at each call: the settings screen may have changed the currency since the last one.
    SettingsStore store(defaultKeyValueStore());
    return bk::formatMoney(amount, store.loadSettingsNow().currency);
}

} // namespace bk
