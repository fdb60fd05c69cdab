#pragma once
// The built-in currency list of the settings screen and the rules that tie it to the code and
// symbol fields: which dropdown entry a typed code selects, and the preview of an amount.

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace bk {

struct CurrencyItem {
    QString name;
    QString code;
    QString symbol;
};

// The 133 built-in currencies, in dropdown order. Codes are unique, symbols are not.
const QList<CurrencyItem> &currencyItems();

class CurrencyCatalog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The dropdown entries: {key, label}; "Custom (Manual)" first, then one per currency.
    Q_PROPERTY(QVariantList entries READ entries CONSTANT)
    Q_PROPERTY(QString customKey READ customKey CONSTANT)

public:
    explicit CurrencyCatalog(QObject *parent = nullptr) : QObject(parent) {}

    static inline const QString kCustomKey = QStringLiteral("__custom__");

    QVariantList entries() const;
    QString customKey() const { return kCustomKey; }

    // The key that a typed code selects: the listed code equal to the trimmed, upper-cased
    // text, else the custom key.
    Q_INVOKABLE static QString keyForCode(const QString &code);
    // The first currency with the code `key` as {name, code, symbol}; empty for other keys.
    Q_INVOKABLE static QVariantMap itemForKey(const QString &key);
    // "Example: " with the trimmed symbol ("$" when empty) before or after "1,000,000".
    Q_INVOKABLE static QString previewText(const QString &symbol, bool symbolPrefix);
    // The dropdown label of a currency: "Nigerian Naira (NGN) • ₦".
    static QString entryLabel(const CurrencyItem &item);
};

} // namespace bk
