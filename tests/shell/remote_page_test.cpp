#include "remote/intent_names.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace bk;

// The phone remote offers exactly the actions the server performs: a new intent gets its button,
// and no button calls a name the server answers with 404.
TEST(RemotePage, HasAButtonForEveryActionTheServerKnowsAndNoOther) {
    QFile page(QStringLiteral(BK_REMOTE_PAGE));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << BK_REMOTE_PAGE;
    const QString text = QString::fromUtf8(page.readAll());
    // The page's table of actions: ["name", "LABEL", "group"...].
    static const QRegularExpression entry(QString::fromUtf8(R"re(\["([a-z-]+)", "[^"]+", "[a-z]+")re"));
    QStringList offered;
    for (const QRegularExpressionMatch &m : entry.globalMatch(text))
        offered << m.captured(1);
    EXPECT_EQ(offered.size(), QSet<QString>(offered.begin(), offered.end()).size()) << "a name twice";
    QStringList known = allActionNames();
    offered.sort();
    known.sort();
    EXPECT_EQ(offered, known);
}
