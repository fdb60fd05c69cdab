#pragma once
// Amount texts for the views: digits with thousands separators.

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
};

} // namespace bk
