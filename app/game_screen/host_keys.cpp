/*
 * Translates the host's key presses into intents and drops false repeats of held keys. QML calls
 * HostKeys::intent, which passes the event's parts to hostKeyIntent; that tries the digits first,
 * then the keypad's scan codes, then the letter and control keys. KeyRepeatGuard works apart from
 * this, as an event filter that sees key events before its target does, so a press it drops never
 * reaches the target's handlers.
 */
#include "game_screen/host_keys.h"

namespace bk {

std::array<quint32, 4> keypadDigitScanCodes() {
#if defined(Q_OS_WIN)
    return {0x4F, 0x50, 0x51, 0x4B}; // set-1 scan codes; the navigation block has the extended bit
#elif defined(Q_OS_MACOS)
    // Zeros match nothing, because hostKeyIntent skips the comparison for scan code 0.
    return {0, 0, 0, 0};
#else
    return {87, 88, 89, 83}; // X11 and Wayland key codes (evdev + 8) of KP_1 .. KP_4
#endif
}

std::optional<HostIntent> hostKeyIntent(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode,
                                        bool isAutoRepeat) {
    constexpr Qt::KeyboardModifiers held =
        Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
    if (isAutoRepeat || (modifiers & held)) return std::nullopt;

    if (key >= Qt::Key_1 && key <= Qt::Key_4) return selectIntentFor(key - Qt::Key_1);
    // This must come before the switch on logical keys: on Windows with Num Lock off, keypad 3
    // arrives as Page Down with scan code 0x51, found at index 2, and so selects the same option
    // as Key_3.
    if (nativeScanCode != 0) {
        const std::array<quint32, 4> keypad = keypadDigitScanCodes();
        for (int i = 0; i < 4; ++i)
            if (keypad[size_t(i)] == nativeScanCode) return selectIntentFor(i);
    }

    switch (key) {
    case Qt::Key_Return: // the main Enter key; the keypad's Enter (Key_Enter) is not bound
    case Qt::Key_L:
        return HostIntent::Lock;
    case Qt::Key_Space:
    case Qt::Key_F:
        return HostIntent::Reveal;
    case Qt::Key_N:
        return HostIntent::Next;
    case Qt::Key_E:
    case Qt::Key_Escape:
        return HostIntent::End;
    case Qt::Key_R:
        return HostIntent::Restart;
    case Qt::Key_M:
        return HostIntent::Mute;
    case Qt::Key_X:
        return HostIntent::FiftyFifty;
    case Qt::Key_P:
        return HostIntent::Phone;
    case Qt::Key_A:
        return HostIntent::Audience;
    case Qt::Key_S:
        return HostIntent::Switch;
    default:
        return std::nullopt;
    }
}

int HostKeys::intent(int key, int modifiers, quint32 nativeScanCode, bool isAutoRepeat) const {
    const std::optional<HostIntent> intent =
        hostKeyIntent(key, Qt::KeyboardModifiers::fromInt(modifiers), nativeScanCode, isAutoRepeat);
    return intent ? int(*intent) : -1;
}

KeyRepeatGuard::~KeyRepeatGuard() {
    if (_target) _target->removeEventFilter(this);
}

void KeyRepeatGuard::setTarget(QObject *target) {
    if (target == _target) return;
    if (_target) _target->removeEventFilter(this);
    _target = target;
    // Release times seen on the old target say nothing about keys sent to the new one.
    _releasedAt.clear();
    if (_target) _target->installEventFilter(this);
    emit targetChanged();
}

bool KeyRepeatGuard::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // The key fills the high 32 bits and the scan code the low 32, so the main 1 and the keypad 1
    // are tracked separately.
    const quint64 id = (quint64(quint32(key->key())) << 32) | key->nativeScanCode();
    const quint64 time = key->timestamp();
    // Time 0 must leave here, since the lookup below also gives 0 for a key with no recorded
    // release and would take its first press for a repeat.
    if (time == 0 || key->nativeScanCode() == 0) // not from the window system
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyRelease) {
        // After a release at 5000, a press of that key at 5000 is dropped, while one at 5040
        // passes.
        _releasedAt.insert(id, time);
    } else if (!key->isAutoRepeat() && _releasedAt.value(id, 0) == time) {
        key->accept(); // a repeat of a held key: nothing acts on it
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void HostKeys::focusScopeItself(QQuickItem *scope) const {
    if (!scope) return;
    // Without this, activating the scope would hand the focus straight back to the inner item.
    if (QQuickItem *inner = scope->scopedFocusItem()) inner->setFocus(false);
    scope->forceActiveFocus(Qt::OtherFocusReason);
}

} // namespace bk
