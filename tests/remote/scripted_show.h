#pragma once
// A show for the remote server's tests: a state set by the test, the actions performed on it in
// order, and the refusal the next actions get.

#include "remote/intent_names.h"
#include "remote/show_door.h"

#include <QStringList>

namespace bk {

class ScriptedShow : public ShowDoor {
public:
    Json stateJson =
        Json{{"prompt", "Who built the ark?"}, {"level", 3}, {"screen", "game"}, {"dialog", "none"}};
    Refusal refusal = Refusal::None;
    QStringList performed; // the names of the actions asked for, refused or not

    Json state() const override { return stateJson; }
    Refusal perform(HostIntent intent) override {
        performed << nameOfIntent(intent);
        return refusal;
    }
    Refusal perform(RemoteStep step) override {
        performed << nameOfStep(step);
        return refusal;
    }
};

} // namespace bk
