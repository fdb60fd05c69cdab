#pragma once
// Money texts in the currency the host stored in the settings, for views that have no ladder
// label at hand (a ladder without any entry still shows the amount 0 in that currency).

#include <QObject>
#include <QQmlEngine>

namespace bk {

class LadderMoney : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LadderMoney(QObject *parent = nullptr) : QObject(parent) {}

    // The amount with thousands separators and the stored currency symbol ("$0", "0€").
    Q_INVOKABLE QString format(qint64 amount) const;
};

} // namespace bk
