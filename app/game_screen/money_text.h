#pragma once
// Amount texts for the views: digits with thousands separators, and money in the currency the
// host stored in the settings (for views that have no ladder label at hand: a ladder without any
// entry still shows the amount 0 in that currency).

#include <QObject>
#include <QQmlEngine>

namespace bk {

class MoneyText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit MoneyText(QObject *parent = nullptr) : QObject(parent) {}

    // 1000000 → "1,000,000".
    Q_INVOKABLE QString formatNumber(qint64 amount) const;
    // The amount with thousands separators and the stored currency symbol ("$0", "0€").
    Q_INVOKABLE QString formatMoney(qint64 amount) const;
};

} // namespace bk
