/*
 * Reads and writes the remote server's settings and creates its access token. Loading does not
 * make a token; withToken does so on a copy, which the caller must save for the token to last.
 */
#include "settings_model/remote_settings.h"

#include "settings_model/app_settings.h"

#include <QRandomGenerator>

#include <array>

namespace bk {

std::string RemoteSettings::toJson() const {
    Json map = Json::object();
    map["enabled"] = enabled;
    map["port"] = port;
    map["allowLan"] = allowLan;
    map["token"] = toUtf8(token);
    return map.dump();
}

RemoteSettings RemoteSettings::fromJson(std::string_view text) {
    const Json map = parseStoredObject(text);
    RemoteSettings s;
    s.enabled = readFlagField(map, "enabled", s.enabled);
    const int64_t port = readIntegerField(map, "port", s.port);
    // The range is checked on the 64-bit value before narrowing to int; a stored 70000 becomes
    // 7590.
    s.port = port >= 1 && port <= 65535 ? static_cast<int>(port) : kDefaultPort;
    s.allowLan = readFlagField(map, "allowLan", s.allowLan);
    // A token of nothing but whitespace becomes empty here, so withToken will replace it.
    s.token = readTextField(map, "token", QString()).trimmed();
    return s;
}

RemoteSettings RemoteSettings::withToken() const {
    if (!token.isEmpty()) return *this;
    RemoteSettings s = *this;
    s.token = newRemoteToken();
    return s;
}

QString newRemoteToken() {
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QString out;
    for (quint32 w : words)
        out += QStringLiteral("%1").arg(w, 8, 16, QLatin1Char('0'));
    return out;
}

} // namespace bk
