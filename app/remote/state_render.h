#pragma once
// The show's state as the remote API sends it: the WebSocket messages and the flat XML of the
// title tools' data sources.

#include "core/lenient_json.h"

#include <QByteArray>

namespace bk {

// {"type":"state", then every key of the state}.
QByteArray stateMessage(const Json &state);
// {"type":"tick","secondsLeft":n}
QByteArray tickMessage(int secondsLeft);
// Compact JSON text; text that is no UTF-8 comes out with replacement characters.
QByteArray jsonText(const Json &value);
// <state> with question, a, b, c, d, correct (the letter), level, prize (of the current level),
// secondsLeft and lifelines (those left: "50:50, Phone, Audience, Switch"), each as text.
QByteArray stateXml(const Json &state);

} // namespace bk
