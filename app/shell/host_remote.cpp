#include "shell/host_remote.h"

#include "core/log.h"
#include "settings_model/settings_store.h"

namespace bk {

HostRemote::HostRemote(std::shared_ptr<KeyValueStore> preferences, OutputController *outputs, QObject *parent)
    : QObject(parent), _preferences(std::move(preferences)), _door(outputs), _server(_door) {
    connect(&_server, &RemoteServer::statusChanged, this, &HostRemote::statusChanged);
    connect(&_door, &HostShowDoor::stepRequested, this, &HostRemote::stepRequested);
}

HostRemote::~HostRemote() = default;

bool HostRemote::applyStored() {
    SettingsStore store(_preferences);
    RemoteSettings settings = store.loadRemoteSettingsNow();
    if (settings.enabled && settings.token.isEmpty()) {
        settings = settings.withToken();
        try {
            store.saveRemoteSettingsNow(settings);
        } catch (const StoreWriteError &) {
            // The server runs with the new token; the settings tab shows it for this run.
            qCWarning(logShell) << "bible_kelvora: the remote control's new token could not be stored";
        }
    }
    // The server says in its log and its status why it could not start.
    return _server.apply(settings);
}

void HostRemote::screenShown(const QString &name, QObject *gameLogic) {
    _door.setScreen(name, qobject_cast<GameScreenLogic *>(gameLogic));
}

} // namespace bk
