/*
 * Paints an animated backdrop, layer over layer from the gradient up to the sparkle. setT drives
 * it: a new value moves the stored verses one step and asks for a repaint, and paint then reads
 * the verses and _t. Verse positions change only in setT, so a repaint for another reason, such as
 * a resize, leaves them in place but draws new random stars and sparkles.
 */
#include "instructions/verse_backdrop.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace bk {

namespace {
// Italic "Times New Roman", or the metric-compatible Liberation Serif packaged with the program.
QFont verseFont(double size) {
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    font.setItalic(true);
    // Qt accepts only pixel sizes above zero, hence the floor of 1; 17.6 becomes 18.
    font.setPixelSize(std::max(1, int(std::lround(size))));
    return font;
}
} // namespace

VerseBackdrop::VerseBackdrop(QQuickItem *parent)
    : QQuickPaintedItem(parent), _random(QRandomGenerator::securelySeeded()) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setAntialiasing(true);
    for (int i = 0; i < kVerses; ++i)
        _verses.append(createVerse(_random));
}

void VerseBackdrop::setT(double t) {
    // An unchanged value moves nothing. The size of a change does not matter either: going from
    // 0.2 to 0.9 moves the verses one step, just as 0.2 to 0.21 does.
    if (t == _t) return;
    _t = t;
    for (FloatingVerse &v : _verses)
        v = stepVerse(v);
    // Emitted after the step, because shownReferences shares this signal and its readers must find
    // the new verses.
    emit tChanged();
    update();
}

QStringList VerseBackdrop::shownReferences() const {
    QStringList refs;
    for (const FloatingVerse &v : _verses)
        refs << v.text;
    return refs;
}

// Turns the icon about its own middle by moving the origin there first. The turn is in radians
// while QPainter takes degrees, so 0.2 becomes about 11.5. The colour is the pen the caller has
// set.
void VerseBackdrop::paintIcon(QPainter *painter, const QString &name, double size, QPointF centre,
                              double turn) {
    QFont font(QStringLiteral("Material Icons"));
    font.setPixelSize(int(size));
    painter->save();
    painter->translate(centre);
    painter->rotate(turn * 180.0 / std::numbers::pi);
    painter->setFont(font);
    painter->drawText(QRectF(-size / 2, -size / 2, size, size), Qt::AlignCenter, name);
    painter->restore();
}

void VerseBackdrop::paint(QPainter *painter) {
    const double w = width(), h = height();
    if (w <= 0 || h <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient gradient(0, 0, w, h);
    // The alphas come to 178, 127 and 76 of 255, so whatever lies beneath shows through, most at
    // the bottom right.
    gradient.setColorAt(0.0, QColor(0x0A, 0x1E, 0x3A, int(0.7 * 255)));
    gradient.setColorAt(0.5, QColor(0x1A, 0x3B, 0x6B, int(0.5 * 255)));
    gradient.setColorAt(1.0, QColor(0x2A, 0x5A, 0x9B, int(0.3 * 255)));
    painter->fillRect(QRectF(0, 0, w, h), gradient);

    // Stars: new places on every frame, so they twinkle instead of moving.
    const double twoPi = 2 * std::numbers::pi;
    QFont starFont(QStringLiteral("Material Icons"));
    for (int j = 0; j < kStars; ++j) {
        const double a = _random.generateDouble(), b = _random.generateDouble();
        const double c = _random.generateDouble(), d = _random.generateDouble();
        const double size = 8 + 12 * a;
        // The random part gives 0.05 to 0.15 and the wave scales it by 0.4 to 1, so opacity stays
        // between 0.02 and 0.15. Each star lags by half a radian, and the sine has the same value
        // at t = 0 and t = 1, so the cycle restarts without a jump.
        const double opacity = (0.05 + 0.1 * b) * (0.7 + 0.3 * std::sin(twoPi * _t + 0.5 * j));
        starFont.setPixelSize(std::max(1, int(size)));
        painter->setFont(starFont);
        painter->setPen(QColor::fromRgbF(1, 1, 1, float(opacity)));
        painter->drawText(QRectF(c * w - size / 2, d * h - size / 2, size, size), Qt::AlignCenter,
                          QStringLiteral("star"));
    }

    painter->setPen(QColor::fromRgbF(1, 1, 1, 0.1f));
    // Centres are edge gap plus half the size: this icon ends 30 px from the right and starts 80
    // px from the top; the next starts 30 px from the left and ends 150 px above the bottom.
    paintIcon(painter, QStringLiteral("cruelty_free"), 60, QPointF(w - 30 - 30, 80 + 30), 0.2 * _t);
    paintIcon(painter, QStringLiteral("menu_book"), 70, QPointF(30 + 35, h - 150 - 35), -0.15 * _t);

    for (const FloatingVerse &v : _verses) {
        painter->setFont(verseFont(v.size));
        painter->setPen(QColor::fromRgbF(1, 1, 1, float(0.8 * v.opacity)));
        // Positions are fractions of the item: x = 0.25 in a width of 800 starts at 200.
        painter->drawText(QRectF(v.x * w, v.y * h, w, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                          v.text);
    }

    // The sparkle: a fresh generator on every painting.
    QRandomGenerator sparkle(QRandomGenerator::global()->generate());
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgbF(1, 1, 1, 0.03f));
    for (int i = 0; i < kSparkles; ++i) {
        const double u1 = sparkle.generateDouble(), u2 = sparkle.generateDouble(),
                     u3 = sparkle.generateDouble();
        const double r = 1 + 1.5 * u3;
        // The remainder wraps a dot round to the opposite edge: 0.98 + 0.05 * 0.6 = 1.01 becomes
        // 0.01.
        painter->drawEllipse(QPointF(std::fmod(u1 + 0.05 * _t, 1.0) * w, std::fmod(u2 + 0.025 * _t, 1.0) * h),
                             r, r);
    }
}

} // namespace bk
