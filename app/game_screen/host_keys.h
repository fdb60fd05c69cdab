#pragma once
// The host's keyboard shortcuts in the game screen: which key press asks for which intent. A
// shortcut fires on the key-down event only (auto-repeat is ignored, so holding a key acts once)
// and only while Ctrl, Shift, Alt and Meta are all released; the keypad flag and Num Lock do not
// matter. Keys are logical keys, except the keypad's 1 to 4, which are also matched by their
// scan codes because with Num Lock off they report End, Down, Page Down and Left.

#include "core/show_enums.h"

#include <QHash>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>

namespace bk {

// The host intent a key press asks for, or none.
std::optional<HostIntent> hostKeyIntent(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode,
                                        bool isAutoRepeat);

// The native scan codes of the keypad keys 1, 2, 3 and 4 on this platform (0: none; the keypad
// of macOS has no Num Lock and always reports digits).
std::array<quint32, 4> keypadDigitScanCodes();

// The keyboard's helpers for the views.
class HostKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // hostKeyIntent: `HostKeys.intent(event.key, event.modifiers, event.nativeScanCode,
    // event.isAutoRepeat)` gives a HostIntent value, or -1 for a key that asks for nothing.
    Q_INVOKABLE int intent(int key, int modifiers, quint32 nativeScanCode, bool isAutoRepeat) const;
    // Gives the active focus to the focus scope itself: a control inside it that took the focus
    // (a clicked button) loses it, so that the keys reach the scope first.
    Q_INVOKABLE void focusScopeItself(QQuickItem *scope) const;
};

// Holds back the key presses of a held key that the window system did not mark as repeats.
// An X server repeats a held key as a release and a press with the same timestamp; when the press
// is not yet queued as the release is read, Qt reports both as real. A press whose timestamp
// equals that of the same key's last release is such a repeat, and this guard drops it (accepted,
// seen by nothing else). Events without a scan code or a time (made by a program) pass as they are. Declared
// in QML as `KeyRepeatGuard { target: someItem }`; it watches the key events sent to that object.
class KeyRepeatGuard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *target READ target WRITE setTarget NOTIFY targetChanged)

public:
    using QObject::QObject;
    ~KeyRepeatGuard() override;

    QObject *target() const { return _target; }
    void setTarget(QObject *target);

signals:
    void targetChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QObject> _target;
    QHash<quint64, quint64> _releasedAt; // key and scan code -> timestamp of the last release
};

} // namespace bk
