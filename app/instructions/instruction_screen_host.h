#pragma once
// Makes the instruction screen's logic for the view with the real world: the window's audio
// controller, the Qt clock, Qt TextToSpeech and the process.

#include "instructions/instruction_screen_logic.h"

#include <QObject>
#include <QQmlEngine>

#include <memory>

namespace bk {

class InstructionScreenHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bk::InstructionScreenLogic *logic READ logic CONSTANT)

public:
    explicit InstructionScreenHost(QObject *parent = nullptr);
    ~InstructionScreenHost() override;

    InstructionScreenLogic *logic() const { return _logic.get(); }

private:
    std::unique_ptr<InstructionScreenLogic> _logic;
};

} // namespace bk
