/*
 * Supplies the contact values, formats dates and copies text to the clipboard, all through static
 * methods without state. The contact values are fixed at compile time, which is what lets their
 * properties be CONSTANT.
 */
#include "privacy/privacy_policy.h"

#include <QClipboard>
#include <QGuiApplication>

#include <array>

// Set by the build (app/CMakeLists.txt); the defaults use the reserved documentation domain.
#ifndef BK_SUPPORT_EMAIL
#define BK_SUPPORT_EMAIL "support@example.org"
#endif
#ifndef BK_WEBSITE_DOMAIN
#define BK_WEBSITE_DOMAIN "example.org"
#endif
#ifndef BK_POLICY_URL
#define BK_POLICY_URL "https://example.org/bible-kelvora/privacy"
#endif

namespace bk {

PrivacyPolicy::PrivacyPolicy(QObject *parent) : QObject(parent) {}

QString PrivacyPolicy::supportEmail() {
    // QStringLiteral takes a literal, so a build setting has to define the macro with its quotes.
    return QStringLiteral(BK_SUPPORT_EMAIL);
}
QString PrivacyPolicy::websiteDomain() {
    return QStringLiteral(BK_WEBSITE_DOMAIN);
}
QString PrivacyPolicy::policyUrl() {
    return QStringLiteral(BK_POLICY_URL);
}

QString PrivacyPolicy::dateString(const QDate &date) {
    static constexpr std::array<const char *, 12> kMonths = {"January",   "February", "March",    "April",
                                                             "May",       "June",     "July",     "August",
                                                             "September", "October",  "November", "December"};
    // An invalid date has month 0, which would index before the start of kMonths.
    if (!date.isValid()) return {};
    // Month 3 reads index 2, "March". The names do not follow the system's locale, and the year is
    // padded to four digits: 987 becomes "0987".
    return QString::fromLatin1(kMonths[size_t(date.month() - 1)]) + u' ' + QString::number(date.day()) +
           QStringLiteral(", ") + QString::number(date.year()).rightJustified(4, u'0');
}

bool PrivacyPolicy::copyToClipboard(const QString &text) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setText(text);
    return true;
}

} // namespace bk
