/*
 * Builds the two fixed palettes and runs the fade between them. A toggle keeps the palette now on
 * show as the starting point, flips the mode and restarts the animation. Each animation step
 * blends from that starting point towards the palette of the current mode and announces the
 * result. One shared object holds this state, so the views that read it change together.
 */
#include "core/app_theme.h"

#include <cmath>

namespace bk {

namespace {
// The value reads as 0xAARRGGBB and fromRgba keeps the alpha byte, so 0xB3000000 is black at alpha
// 179 of 255.
QColor argb(quint32 v) {
    return QColor::fromRgba(v);
}

// Rounds to the nearest integer: 0 to 255 at t = 0.5 is 127.5 and gives 128. With t from 0 to 1
// the result stays between a and b, hence a valid channel.
int mix(int a, int b, double t) {
    return int(std::lround(a + (b - a) * t));
}
} // namespace

BkTheme BkTheme::dark() {
    BkTheme t;
    t.bg = argb(0xFF000000);
    t.surface = argb(0xB3000000);
    t.panel = argb(0xFF0A2E6B);
    t.panelDeep = argb(0xFF04163B);
    t.accent = argb(0xFF00E5FF);
    t.primary = argb(0xFF00E5FF);
    t.gold = argb(0xFFFFD24A);
    t.orange = argb(0xFFFFA500);
    t.green = argb(0xFF18B84A);
    t.red = argb(0xFFD13A3A);
    t.text = argb(0xFFFFFFFF);
    t.textMuted = argb(0xB3FFFFFF);
    t.onPrimary = argb(0xFF000000);
    t.isLight = false;
    return t;
}

BkTheme BkTheme::light() {
    BkTheme t;
    t.bg = argb(0xFFF3F6FB);
    t.surface = argb(0xFFFFFFFF);
    t.panel = argb(0xFFE7F0FF);
    t.panelDeep = argb(0xFFCFE2FF);
    t.accent = argb(0xFF0077CC);
    t.primary = argb(0xFF0077CC);
    t.gold = argb(0xFFFFC107);
    t.orange = argb(0xFFFF8F00);
    t.green = argb(0xFF1B8F3A);
    t.red = argb(0xFFD32F2F);
    t.text = argb(0xFF0B1320);
    t.textMuted = argb(0xFF415066);
    t.onPrimary = argb(0xFF0B1320);
    t.isLight = true;
    return t;
}

QList<QColor> BkTheme::colorSlots() const {
    return {bg,     surface, panel, panelDeep, accent,    primary,  gold,
            orange, green,   red,   text,      textMuted, onPrimary};
}

QColor BkTheme::flashColor(FlashKind kind) const {
    return kind == FlashKind::Lock ? gold : kind == FlashKind::Correct ? green : red;
}

BkTheme BkTheme::lerp(const BkTheme &other, double t) const {
    auto one = [t](const QColor &a, const QColor &b) {
        return QColor(mix(a.red(), b.red(), t), mix(a.green(), b.green(), t), mix(a.blue(), b.blue(), t),
                      mix(a.alpha(), b.alpha(), t));
    };
    BkTheme r;
    r.bg = one(bg, other.bg);
    r.surface = one(surface, other.surface);
    r.panel = one(panel, other.panel);
    r.panelDeep = one(panelDeep, other.panelDeep);
    r.accent = one(accent, other.accent);
    r.primary = one(primary, other.primary);
    r.gold = one(gold, other.gold);
    r.orange = one(orange, other.orange);
    r.green = one(green, other.green);
    r.red = one(red, other.red);
    r.text = one(text, other.text);
    r.textMuted = one(textMuted, other.textMuted);
    r.onPrimary = one(onPrimary, other.onPrimary);
    // A flag cannot be blended, so it switches halfway; at exactly 0.5 it already takes the other
    // palette's value.
    r.isLight = t < 0.5 ? isLight : other.isLight;
    return r;
}

AppTheme::AppTheme() {
    _fade.setDuration(kTransitionMs);
    _fade.setStartValue(0.0);
    _fade.setEndValue(1.0);
    // The target is picked at each step from _dark, which toggle() has flipped before the fade
    // starts.
    connect(&_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _bk = _from.lerp(_dark ? BkTheme::dark() : BkTheme::light(), v.toDouble());
        emit bkChanged();
    });
}

AppTheme *AppTheme::instance() {
    static AppTheme *theme = new AppTheme(); // lives as long as the process
    return theme;
}

// Marked as owned by C++ so that a QML engine does not delete the object that instance() goes on
// handing out.
AppTheme *AppTheme::create(QQmlEngine *, QJSEngine *) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void AppTheme::toggle() {
    // Taken from the palette on show, not from dark() or light(), so a toggle in mid-fade goes on
    // from the blended colours without a jump.
    _from = _bk;
    _dark = !_dark;
    emit modeChanged();
    // start() does nothing on a running animation; stopping first makes the fade begin again from
    // 0.
    _fade.stop();
    _fade.start();
}

} // namespace bk
