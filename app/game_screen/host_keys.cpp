#include "game_screen/host_keys.h"

namespace bk {

std::array<quint32, 4> keypadDigitScanCodes() {
#if defined(Q_OS_WIN)
    return {0x4F, 0x50, 0x51, 0x4B}; // set-1 scan codes; the navigation block has the extended bit
#elif defined(Q_OS_MACOS)
    return {0, 0, 0, 0};
#else
    return {87, 88, 89, 83}; // X11 and Wayland key codes (evdev + 8) of KP_1 .. KP_4
#endif
}

HostKeyIntent hostKeyIntent(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode, bool isAutoRepeat) {
    constexpr Qt::KeyboardModifiers held = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
    if (isAutoRepeat || (modifiers & held)) return {};

    if (key >= Qt::Key_1 && key <= Qt::Key_4) return int(key - Qt::Key_1);
    if (nativeScanCode != 0) {
        const std::array<quint32, 4> keypad = keypadDigitScanCodes();
        for (int i = 0; i < 4; ++i)
            if (keypad[size_t(i)] == nativeScanCode) return i;
    }

    switch (key) {
    case Qt::Key_Return: // the main Enter key; the keypad's Enter (Key_Enter) is not bound
    case Qt::Key_L:
        return QStringLiteral("lock");
    case Qt::Key_Space:
    case Qt::Key_F:
        return QStringLiteral("final");
    case Qt::Key_N:
        return QStringLiteral("next");
    case Qt::Key_E:
    case Qt::Key_Escape:
        return QStringLiteral("end");
    case Qt::Key_R:
        return QStringLiteral("restart");
    case Qt::Key_M:
        return QStringLiteral("mute");
    case Qt::Key_X:
        return QStringLiteral("5050");
    case Qt::Key_P:
        return QStringLiteral("phone");
    case Qt::Key_A:
        return QStringLiteral("audience");
    case Qt::Key_S:
        return QStringLiteral("switch");
    default:
        return {};
    }
}

QVariant HostKeys::intent(int key, int modifiers, quint32 nativeScanCode, bool isAutoRepeat) const {
    const HostKeyIntent intent =
        hostKeyIntent(key, Qt::KeyboardModifiers::fromInt(modifiers), nativeScanCode, isAutoRepeat);
    if (const int *option = std::get_if<int>(&intent)) return *option;
    if (const QString *name = std::get_if<QString>(&intent)) return *name;
    return {};
}

KeyRepeatGuard::~KeyRepeatGuard() {
    if (_target) _target->removeEventFilter(this);
}

void KeyRepeatGuard::setTarget(QObject *target) {
    if (target == _target) return;
    if (_target) _target->removeEventFilter(this);
    _target = target;
    _releasedAt.clear();
    if (_target) _target->installEventFilter(this);
    emit targetChanged();
}

bool KeyRepeatGuard::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const quint64 id = (quint64(quint32(key->key())) << 32) | key->nativeScanCode();
    const quint64 time = key->timestamp();
    if (time == 0 || key->nativeScanCode() == 0) // not from the window system
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyRelease) {
        _releasedAt.insert(id, time);
    } else if (!key->isAutoRepeat() && _releasedAt.value(id, 0) == time) {
        key->accept(); // a repeat of a held key: nothing acts on it
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void HostKeys::focusScopeItself(QQuickItem *scope) const {
    if (!scope) return;
    if (QQuickItem *inner = scope->scopedFocusItem()) inner->setFocus(false);
    scope->forceActiveFocus(Qt::OtherFocusReason);
}

} // namespace bk
