/*
 * Serves the currency dropdown and the fields beside it. An entry's key is its currency code or
 * the custom key; keyForCode leads from typed text to a key, and itemForKey from a key to the
 * values for the fields.
 */
#include "settings_ui/currency_catalog.h"

namespace bk {

QString CurrencyCatalog::entryLabel(const CurrencyItem &item) {
    return item.name + QStringLiteral(" (") + item.code + QStringLiteral(") \u2022 ") + item.symbol;
}

QVariantList CurrencyCatalog::entries() const {
    QVariantList list;
    list.reserve(currencyItems().size() + 1);
    // This entry comes from no list item, hence the extra place reserved above.
    list.append(QVariantMap{{QStringLiteral("key"), kCustomKey},
                            {QStringLiteral("label"), QStringLiteral("Custom (Manual)")}});
    for (const CurrencyItem &item : currencyItems())
        list.append(
            QVariantMap{{QStringLiteral("key"), item.code}, {QStringLiteral("label"), entryLabel(item)}});
    return list;
}

QString CurrencyCatalog::keyForCode(const QString &code) {
    // Typed " ngn " becomes "NGN" before the comparison, which is exact and so relies on listed
    // codes being upper-case.
    const QString wanted = code.trimmed().toUpper();
    for (const CurrencyItem &item : currencyItems())
        if (item.code == wanted) return item.code;
    return kCustomKey;
}

QVariantMap CurrencyCatalog::itemForKey(const QString &key) {
    for (const CurrencyItem &item : currencyItems()) {
        if (item.code == key)
            return {{QStringLiteral("name"), item.name},
                    {QStringLiteral("code"), item.code},
                    {QStringLiteral("symbol"), item.symbol}};
    }
    // The custom key ends here too, so an empty map tells the caller there are no values to fill
    // in.
    return {};
}

QString CurrencyCatalog::previewText(const QString &symbol, bool symbolPrefix) {
    QString s = symbol.trimmed();
    // Checked after trimming, so a symbol of spaces also shows "$". With "€" and symbolPrefix off
    // the result is "Example: 1,000,000€".
    if (s.isEmpty()) s = QStringLiteral("$");
    const QString number = QStringLiteral("1,000,000");
    return QStringLiteral("Example: ") + (symbolPrefix ? s + number : number + s);
}

} // namespace bk
