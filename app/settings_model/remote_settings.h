#pragma once
// The remote-control server's settings: on/off, port, whether other devices on the network may
// connect, and the access token every request must carry. Stored under its own key as compact
// JSON; stored settings without it read as the defaults (server off).

#include "core/lenient_json.h"

#include <QString>

#include <string>
#include <string_view>

namespace bk {

struct RemoteSettings {
    static constexpr int kDefaultPort = 7590;

    bool enabled = false;
    int port = kDefaultPort; // 1..65535; anything else stored reads as the default
    bool allowLan = false;   // off: 127.0.0.1 only; on: every interface
    QString token;           // empty until first used; 32 hexadecimal digits (128 bits) once made

    static RemoteSettings defaults() { return {}; }
    std::string toJson() const; // {"enabled":false,"port":7590,"allowLan":false,"token":""}
    static RemoteSettings fromJson(std::string_view text); // throws SettingsReadError
    // These settings with a token: the stored one, or a new one when there is none yet.
    RemoteSettings withToken() const;
    bool operator==(const RemoteSettings &) const = default;
};

// 128 bits from the system's random source as 32 lower-case hexadecimal digits.
QString newRemoteToken();

} // namespace bk
