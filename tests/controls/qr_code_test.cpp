#include "controls/qr_code.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace bk {
namespace {

// The finder pattern in the top-left corner: a dark ring, a light ring, a dark 3x3 centre, and
// the light separator beyond it.
void expectTopLeftFinder(const QrSymbol &symbol) {
    EXPECT_TRUE(symbol.isDark(0, 0));
    EXPECT_TRUE(symbol.isDark(6, 0));
    EXPECT_TRUE(symbol.isDark(0, 6));
    EXPECT_FALSE(symbol.isDark(1, 1));
    EXPECT_FALSE(symbol.isDark(5, 5));
    EXPECT_TRUE(symbol.isDark(3, 3));
    EXPECT_FALSE(symbol.isDark(7, 7));
}

TEST(QrCode, TheSmallestSymbolThatHoldsTheTextsBytes) {
    struct Case {
        QString text;
        int width;
    };
    const QString address =
        QStringLiteral("http://127.0.0.1:7590/remote?token=0123456789abcdef0123456789abcdef"); // 67 bytes
    for (const Case &c : {Case{QStringLiteral("HELLO"), 21}, Case{address, 37},
                          // Two bytes per letter in UTF-8: 13 letters are 26 bytes, version 2,
                          // where 13 ASCII letters fit version 1.
                          Case{QString(13, QChar(0xE9)), 25}, Case{QString(13, u'e'), 21}}) {
        const QrSymbol symbol = encodeQr(c.text);
        EXPECT_EQ(symbol.width, c.width) << c.text.toStdString();
        EXPECT_TRUE(symbol.error.isEmpty());
        ASSERT_EQ(symbol.dark.size(), size_t(c.width * c.width));
        expectTopLeftFinder(symbol);
    }
}

TEST(QrCode, NoSymbolForAnEmptyTextAndAnErrorForOneTooLong) {
    const QrSymbol empty = encodeQr(QString());
    EXPECT_EQ(empty.width, 0);
    EXPECT_TRUE(empty.error.isEmpty());

    const QrSymbol tooLong = encodeQr(QString(3000, u'x')); // the largest symbol holds 2331 bytes at M
    EXPECT_EQ(tooLong.width, 0);
    EXPECT_TRUE(tooLong.dark.empty());
    EXPECT_EQ(tooLong.error, QStringLiteral("The text is too long for a QR code."));
}

TEST(QrCode, ItemDrawsWholePixelModulesInsideAWhiteQuietZone) {
    QrCode item;
    item.setText(QStringLiteral("HELLO")); // 21 modules + 2 * 4 quiet = 29
    EXPECT_EQ(item.modules(), 21);
    item.setSize(QSizeF(300, 300)); // 10 pixels a module, 290 drawn, 5 pixels left on each side
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::red);
    {
        QPainter painter(&image);
        item.paint(&painter);
    }
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::red));             // outside the symbol
    EXPECT_EQ(image.pixelColor(5 + 39, 5 + 39), QColor(Qt::white)); // quiet zone
    EXPECT_EQ(image.pixelColor(5 + 40, 5 + 40), QColor(Qt::black)); // module (0, 0)
    EXPECT_EQ(image.pixelColor(5 + 55, 5 + 55), QColor(Qt::white)); // module (1, 1)

    item.setText(QString(3000, u'x'));
    EXPECT_EQ(item.modules(), 0);
    EXPECT_FALSE(item.error().isEmpty());
}

} // namespace
} // namespace bk
