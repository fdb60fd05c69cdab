#pragma once
// Keeps AppSettings and PrizeLadder between runs. A load never fails: missing or unreadable
// stored text gives the defaults and is left in place. Saves and resets let the preferences
// store's own failures (StoreWriteError) reach the caller.

#include "settings_model/app_settings.h"
#include "settings_model/key_value_store.h"
#include "settings_model/prize_ladder.h"
#include "settings_model/question_set_choice.h"
#include "settings_model/remote_settings.h"

#include <QCoroTask>

#include <memory>

namespace bk {

class SettingsStore {
public:
    static inline const QString kSettingsKey = QStringLiteral("bk_app_settings_v1");
    static inline const QString kLadderKey = QStringLiteral("bk_prize_ladder_v1");
    static inline const QString kQuestionSetsKey = QStringLiteral("bk_question_sets_v1");
    static inline const QString kRemoteKey = QStringLiteral("bk_remote_v1");

    explicit SettingsStore(std::shared_ptr<KeyValueStore> backend = defaultKeyValueStore());

    QCoro::Task<AppSettings> loadSettings();
    QCoro::Task<> saveSettings(AppSettings settings);
    QCoro::Task<PrizeLadder> loadPrizeLadder();
    QCoro::Task<> savePrizeLadder(PrizeLadder ladder);
    QCoro::Task<> resetToDefaults();

    // The same operations without the event loop, for callers that are not coroutines.
    AppSettings loadSettingsNow();
    PrizeLadder loadPrizeLadderNow();
    void saveSettingsNow(const AppSettings &settings);
    void savePrizeLadderNow(const PrizeLadder &ladder);
    void resetToDefaultsNow();
    // The question sources in play; missing or unreadable stored text gives the packaged bank only.
    QuestionSetChoice loadQuestionSetChoiceNow();
    void saveQuestionSetChoiceNow(const QuestionSetChoice &choice);
    // The remote-control server's settings; missing or unreadable stored text gives the defaults.
    // Reset to defaults leaves them alone (the token stays valid for the devices that hold it).
    RemoteSettings loadRemoteSettingsNow();
    void saveRemoteSettingsNow(const RemoteSettings &settings);

private:
    std::shared_ptr<KeyValueStore> _backend;
};

} // namespace bk
