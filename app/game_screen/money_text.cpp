#include "game_screen/money_text.h"

#include "game/prize_money.h"

namespace bk {

QString MoneyText::formatNumber(qint64 amount) const { return bk::formatNumber(amount); }

} // namespace bk
