#pragma once
// What the privacy policy screen needs beyond its fixed text: the three contact values (settings
// of the build, see app/CMakeLists.txt), the date line and the system clipboard.

#include <QDate>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace bk {

class PrivacyPolicy : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString supportEmail READ supportEmail CONSTANT)
    Q_PROPERTY(QString websiteDomain READ websiteDomain CONSTANT)
    Q_PROPERTY(QString policyUrl READ policyUrl CONSTANT)

public:
    explicit PrivacyPolicy(QObject *parent = nullptr);

    static QString supportEmail();
    static QString websiteDomain();
    static QString policyUrl();

    // "March 5, 2025": the full English month name, the day without a leading zero, the year.
    static QString dateString(const QDate &date);
    // Today's local date in that form.
    Q_INVOKABLE static QString todayString() { return dateString(QDate::currentDate()); }
    // Puts the text on the system clipboard; false when there is no clipboard.
    Q_INVOKABLE static bool copyToClipboard(const QString &text);
};

} // namespace bk
