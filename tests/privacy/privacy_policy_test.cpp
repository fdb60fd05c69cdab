// The privacy policy's date line and its contact settings.
#include "privacy/privacy_policy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace bk;

// The table fixes the format at its edges: a one-digit day stays bare (March 5), a year below 1000
// is padded to four digits (812 gives 0812), and an invalid QDate gives an empty string instead of
// a made-up date.
TEST(PrivacyPolicyDate, FullMonthNameDayWithoutZeroAndYear) {
    const QList<std::pair<QDate, QString>> cases = {
        {QDate(2025, 3, 5), "March 5, 2025"},
        {QDate(2025, 1, 1), "January 1, 2025"},
        {QDate(1999, 12, 31), "December 31, 1999"},
        {QDate(2024, 2, 29), "February 29, 2024"},
        {QDate(2030, 9, 10), "September 10, 2030"},
        {QDate(812, 5, 7), "May 7, 0812"},
        {QDate(), ""},
    };
    for (const auto &[date, text] : cases)
        EXPECT_EQ(PrivacyPolicy::dateString(date), text) << date.toString().toStdString();
    // Today's text is compared with dateString, so the table above stays the one place that pins
    // the format.
    EXPECT_EQ(PrivacyPolicy::todayString(), PrivacyPolicy::dateString(QDate::currentDate()));
}

TEST(PrivacyPolicyContact, DefaultsUseTheDocumentationDomainAndCopyReachesTheClipboard) {
    for (const QString &value :
         {PrivacyPolicy::supportEmail(), PrivacyPolicy::websiteDomain(), PrivacyPolicy::policyUrl()})
        EXPECT_TRUE(value.contains(QStringLiteral("example.org"))) << value.toStdString();
    EXPECT_TRUE(PrivacyPolicy::policyUrl().startsWith(QStringLiteral("https://")));
    // A failed copy stops the test, because the clipboard text would then say nothing.
    ASSERT_TRUE(PrivacyPolicy::copyToClipboard(QStringLiteral("someone@example.org")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("someone@example.org"));
}
