#pragma once
// The per-user preferences store seen as texts under keys. SettingsStore works on this
// interface; the real one is QSettings, tests use MemoryKeyValueStore.

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace bk {

// The preferences store itself failed (for example a read-only configuration folder).
class StoreWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual std::optional<QString> read(const QString &key) = 0;
    // Both throw StoreWriteError when the value could not be made durable; the store then
    // still holds what it held before the call.
    virtual void write(const QString &key, const QString &text) = 0;
    virtual void remove(const QString &key) = 0;
};

class MemoryKeyValueStore : public KeyValueStore {
public:
    std::optional<QString> read(const QString &key) override;
    void write(const QString &key, const QString &text) override;
    void remove(const QString &key) override;
    QHash<QString, QString> values;
    bool failWrites = false; // lets tests act out a store that cannot be written
};

// QSettings with organization "BibleKelvora" and application "bible_kelvora": the registry on
// Windows, a .conf file under the configuration folder on Linux. A fresh QSettings is opened
// for every call so that saves of other instances and processes are always seen.
class QSettingsKeyValueStore : public KeyValueStore {
public:
    std::optional<QString> read(const QString &key) override;
    void write(const QString &key, const QString &text) override;
    void remove(const QString &key) override;
};

std::shared_ptr<KeyValueStore> defaultKeyValueStore();

} // namespace bk
