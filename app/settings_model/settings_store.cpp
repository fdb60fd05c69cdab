/*
 * Saves and loads the settings records, each as JSON text under its own key of the backend. The
 * loads share loadRecord, which chooses between the parsed record and its defaults, while saves
 * serialize the record and hand it to the backend. The coroutine methods wrap the Now methods and
 * contain no co_await, so the work runs without suspending.
 */
#include "settings_model/settings_store.h"

namespace bk {

SettingsStore::SettingsStore(std::shared_ptr<KeyValueStore> backend) : _backend(std::move(backend)) {}

namespace {
// Record supplies fromJson, and defaults is called when there is nothing usable to parse. It is a
// parameter because the ladder's defaults come from defaults15 rather than defaults.
template <typename Record, typename Defaults>
Record loadRecord(KeyValueStore &backend, const QString &key, Defaults defaults) {
    const std::optional<QString> text = backend.read(key);
    if (!text || text->trimmed().isEmpty()) return defaults();
    try {
        return Record::fromJson(text->toStdString());
    } catch (const std::exception &) {
        return defaults();
    }
}
} // namespace

AppSettings SettingsStore::loadSettingsNow() {
    return loadRecord<AppSettings>(*_backend, kSettingsKey, &AppSettings::defaults);
}

PrizeLadder SettingsStore::loadPrizeLadderNow() {
    return loadRecord<PrizeLadder>(*_backend, kLadderKey, &PrizeLadder::defaults15);
}

void SettingsStore::saveSettingsNow(const AppSettings &settings) {
    _backend->write(kSettingsKey, QString::fromStdString(settings.toJson()));
}

void SettingsStore::savePrizeLadderNow(const PrizeLadder &ladder) {
    _backend->write(kLadderKey, QString::fromStdString(ladder.toJson()));
}

// The removals are separate writes: if one throws, those before it stay done and those after it
// are not tried.
void SettingsStore::resetToDefaultsNow() {
    _backend->remove(kSettingsKey);
    _backend->remove(kLadderKey);
    _backend->remove(kQuestionSetsKey);
}

QuestionSetChoice SettingsStore::loadQuestionSetChoiceNow() {
    return loadRecord<QuestionSetChoice>(*_backend, kQuestionSetsKey, &QuestionSetChoice::defaults);
}

void SettingsStore::saveQuestionSetChoiceNow(const QuestionSetChoice &choice) {
    _backend->write(kQuestionSetsKey, QString::fromStdString(choice.toJson()));
}

RemoteSettings SettingsStore::loadRemoteSettingsNow() {
    return loadRecord<RemoteSettings>(*_backend, kRemoteKey, &RemoteSettings::defaults);
}

void SettingsStore::saveRemoteSettingsNow(const RemoteSettings &settings) {
    _backend->write(kRemoteKey, QString::fromStdString(settings.toJson()));
}

QCoro::Task<AppSettings> SettingsStore::loadSettings() {
    co_return loadSettingsNow();
}
// Taken by value so that the coroutine owns its copy. A StoreWriteError is kept in the task and
// rethrown when the caller awaits it.
QCoro::Task<> SettingsStore::saveSettings(AppSettings settings) {
    saveSettingsNow(settings);
    // Makes this function a coroutine, as the body has no other coroutine keyword.
    co_return;
}
QCoro::Task<PrizeLadder> SettingsStore::loadPrizeLadder() {
    co_return loadPrizeLadderNow();
}
QCoro::Task<> SettingsStore::savePrizeLadder(PrizeLadder ladder) {
    savePrizeLadderNow(ladder);
    co_return;
}
QCoro::Task<> SettingsStore::resetToDefaults() {
    resetToDefaultsNow();
    co_return;
}

} // namespace bk
