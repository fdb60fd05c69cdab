#include "game_screen/ladder_money.h"

#include "game/prize_money.h"
#include "settings_model/settings_store.h"

namespace bk {

QString LadderMoney::format(qint64 amount) const {
    // Read at each call: the settings screen may have changed the currency since the last one.
    SettingsStore store(defaultKeyValueStore());
    return formatMoney(amount, store.loadSettingsNow().currency);
}

} // namespace bk
