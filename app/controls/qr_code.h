#pragma once
// QR codes for the views: a text (an address) encoded as a QR symbol with libqrencode, and an
// item that draws it black on white with the quiet zone around it, sharp at any size.

#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QString>

#include <vector>

namespace bk {

struct QrSymbol {
    int width = 0;          // modules per side; 0 when there is no symbol
    std::vector<bool> dark; // width * width modules, row by row
    QString error;          // why there is no symbol ("" when there is one, or no text)

    bool isDark(int x, int y) const { return dark[size_t(y) * size_t(width) + size_t(x)]; }
};

// The text's UTF-8 bytes in the smallest symbol with error correction level M. An empty text
// gives no symbol and no error; a text too long for any symbol gives an error.
QrSymbol encodeQr(const QString &text);

class QrCode : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int modules READ modules NOTIFY textChanged)
    Q_PROPERTY(QString error READ error NOTIFY textChanged)

public:
    static constexpr int kQuietZone = 4; // modules of white around the symbol

    explicit QrCode(QQuickItem *parent = nullptr);

    QString text() const { return _text; }
    void setText(const QString &text);
    int modules() const { return _symbol.width; }
    QString error() const { return _symbol.error; }

    void paint(QPainter *painter) override;

signals:
    void textChanged();

private:
    QString _text;
    QrSymbol _symbol;
};

} // namespace bk
