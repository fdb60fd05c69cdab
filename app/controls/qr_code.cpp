/*
 * Turns text into a grid of dark and light modules and paints that grid. Encoding happens in the
 * setter, when the text really changes, and the item keeps the result; painting just reads it, so
 * a resize costs no new encoding. An empty text or a failed encoding leaves the width at 0, which
 * the painter takes as nothing to draw.
 */
#include "controls/qr_code.h"

#include <QPainter>

#include <qrencode.h>

#include <cerrno>
#include <cmath>
#include <memory>

namespace bk {

QrSymbol encodeQr(const QString &text) {
    QrSymbol symbol;
    if (text.isEmpty()) return symbol;
    const QByteArray bytes = text.toUtf8();
    // Cleared first because a null result is explained by errno below, and a stale ERANGE would be
    // reported as a text that is too long.
    errno = 0;
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code) {
        symbol.error = errno == ERANGE ? QStringLiteral("The text is too long for a QR code.")
                                       : QStringLiteral("The QR code could not be made.");
        return symbol;
    }
    symbol.width = code->width;
    symbol.dark.resize(size_t(code->width) * size_t(code->width));
    // Bit 0 of each byte is the module's colour; the other bits say what the module is for.
    for (size_t i = 0; i < symbol.dark.size(); ++i)
        symbol.dark[i] = (code->data[i] & 1) != 0;
    return symbol;
}

QrCode::QrCode(QQuickItem *parent) : QQuickPaintedItem(parent) {
    setAntialiasing(false);
}

void QrCode::setText(const QString &text) {
    if (text == _text) return;
    _text = text;
    // Encoded before the signal goes out: modules and error are announced by textChanged too, and
    // their readers must find the new symbol.
    _symbol = encodeQr(text);
    emit textChanged();
    update();
}

void QrCode::paint(QPainter *painter) {
    if (_symbol.width == 0) return;
    // Whole pixels per module keep the modules sharp for a phone's camera; the symbol is
    // centred in the item.
    const int total = _symbol.width + 2 * kQuietZone;
    const int side = int(std::min(width(), height()));
    // A 21-module symbol totals 29 with its quiet zone, so a side of 300 gives 10 pixels per
    // module, 290 drawn and a margin of 5. Below 29 pixels the module stays at 1 and the offsets
    // turn negative.
    const int module = std::max(1, side / total);
    const int drawn = module * total;
    const int left = (int(width()) - drawn) / 2;
    const int top = (int(height()) - drawn) / 2;
    painter->fillRect(left, top, drawn, drawn, Qt::white);
    for (int y = 0; y < _symbol.width; ++y)
        for (int x = 0; x < _symbol.width; ++x)
            if (_symbol.isDark(x, y))
                painter->fillRect(left + (x + kQuietZone) * module, top + (y + kQuietZone) * module, module,
                                  module, Qt::black);
}

} // namespace bk
