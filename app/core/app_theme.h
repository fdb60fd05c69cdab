#pragma once
// The two palettes of every window (dark and light), the process-wide theme mode, and the
// palette the views read (`AppTheme.bk`), which fades between the two over 200 ms when the mode
// changes.

#include "core/show_enums.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QVariantAnimation>

namespace bk {

class BkTheme {
    Q_GADGET
    QML_VALUE_TYPE(bkTheme)
    Q_PROPERTY(QColor bg MEMBER bg)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor panel MEMBER panel)
    Q_PROPERTY(QColor panelDeep MEMBER panelDeep)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor gold MEMBER gold)
    Q_PROPERTY(QColor orange MEMBER orange)
    Q_PROPERTY(QColor green MEMBER green)
    Q_PROPERTY(QColor red MEMBER red)
    Q_PROPERTY(QColor text MEMBER text)
    Q_PROPERTY(QColor textMuted MEMBER textMuted)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
    Q_PROPERTY(bool isLight MEMBER isLight)

public:
    QColor bg, surface, panel, panelDeep, accent, primary, gold, orange, green, red, text, textMuted,
        onPrimary;
    bool isLight = false; // which instance this is (or is closer to, while fading)

    static BkTheme dark();
    static BkTheme light();
    // Each slot interpolated channel by channel (alpha, red, green, blue) at fraction t.
    BkTheme lerp(const BkTheme &other, double t) const;
    // The 13 slots in their order.
    QList<QColor> colorSlots() const;
    // The colour of an answer's glow: gold for a lock, green for a right answer, red for a wrong
    // one (and for none, which shows no glow).
    Q_INVOKABLE QColor flashColor(bk::FlashKinds::Value kind) const;
    bool operator==(const BkTheme &) const = default;
};

class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDark READ isDark NOTIFY modeChanged)
    Q_PROPERTY(bk::BkTheme bk READ bk NOTIFY bkChanged)
    Q_PROPERTY(bk::BkTheme darkPalette READ darkPalette CONSTANT)
    Q_PROPERTY(bk::BkTheme lightPalette READ lightPalette CONSTANT)

public:
    static constexpr int kTransitionMs = 200;

    static AppTheme *instance();
    static AppTheme *create(QQmlEngine *, QJSEngine *);

    bool isDark() const { return _dark; }
    BkTheme bk() const { return _bk; }
    BkTheme darkPalette() const { return BkTheme::dark(); }
    BkTheme lightPalette() const { return BkTheme::light(); }
    // Light when dark, dark otherwise; the palette fades over 200 ms.
    Q_INVOKABLE void toggle();

signals:
    void modeChanged();
    void bkChanged();

private:
    AppTheme();
    bool _dark = true;
    BkTheme _bk = BkTheme::dark();
    BkTheme _from;
    QVariantAnimation _fade;
};

} // namespace bk
