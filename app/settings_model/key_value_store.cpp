/*
 * Implements the key-to-text store twice, in memory and over QSettings. In the QSettings version a
 * change records the old value, applies the new one, and then passes through commitOrRollback,
 * which either confirms the write or restores the old value and throws.
 */
#include "settings_model/key_value_store.h"

#include <QSettings>

namespace bk {

std::optional<QString> MemoryKeyValueStore::read(const QString &key) {
    auto it = values.constFind(key);
    // A missing key gives nullopt, which callers can tell apart from a stored empty text.
    if (it == values.cend()) return std::nullopt;
    return *it;
}

void MemoryKeyValueStore::write(const QString &key, const QString &text) {
    // Thrown before the map is touched, so a failed write leaves the old value in place as the
    // interface promises.
    if (failWrites) throw StoreWriteError("the preferences store cannot be written");
    values.insert(key, text);
}

void MemoryKeyValueStore::remove(const QString &key) {
    if (failWrites) throw StoreWriteError("the preferences store cannot be written");
    values.remove(key);
}

namespace {
QSettings openSettings() {
    return QSettings(QStringLiteral("BibleKelvora"), QStringLiteral("bible_kelvora"));
}

// QSettings keeps a change in memory even when it could not be written, so a failed change is
// undone in memory as well: later reads then agree with what is on disk.
void commitOrRollback(QSettings &s, const QString &key, const QVariant &before) {
    // setValue and remove report no failure themselves; the status is meaningful for this change
    // once sync has tried to write it.
    s.sync();
    if (s.status() == QSettings::NoError) return;
    // An invalid variant means the key did not exist before, so undoing the change means removing
    // it.
    if (before.isValid())
        s.setValue(key, before);
    else
        s.remove(key);
    s.sync();
    throw StoreWriteError("the preferences store cannot be written (" + s.fileName().toStdString() + ")");
}
} // namespace

std::optional<QString> QSettingsKeyValueStore::read(const QString &key) {
    QSettings s = openSettings();
    const QVariant v = s.value(key);
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

void QSettingsKeyValueStore::write(const QString &key, const QString &text) {
    QSettings s = openSettings();
    // Must be read before setValue, since afterwards the old value is no longer available for the
    // rollback.
    const QVariant before = s.value(key);
    s.setValue(key, text);
    commitOrRollback(s, key, before);
}

void QSettingsKeyValueStore::remove(const QString &key) {
    QSettings s = openSettings();
    const QVariant before = s.value(key);
    s.remove(key);
    commitOrRollback(s, key, before);
}

std::shared_ptr<KeyValueStore> defaultKeyValueStore() {
    return std::make_shared<QSettingsKeyValueStore>();
}

} // namespace bk
