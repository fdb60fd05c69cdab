/*
 * Builds the instruction logic with its real clock, audio, speech and process, and owns it for as
 * long as the view's host object lives.
 */
#include "instructions/instruction_screen_host.h"

#include "core/window_context.h"
#include "instructions/qt_speech_service.h"

namespace bk {

InstructionScreenHost::InstructionScreenHost(QObject *parent) : QObject(parent) {
    InstructionScreenLogic::Ports ports;
    ports.clock = realClock();
    ports.audio = windowContext().audio;
    ports.makeSpeech = []() -> std::unique_ptr<SpeechService> { return std::make_unique<QtSpeechService>(); };
    ports.process = std::make_shared<QtProcessControl>();
    _logic = std::make_unique<InstructionScreenLogic>(std::move(ports));
    // Pins the logic to C++ ownership, so the QML engine does not delete what the unique_ptr
    // deletes.
    QQmlEngine::setObjectOwnership(_logic.get(), QQmlEngine::CppOwnership);
}

InstructionScreenHost::~InstructionScreenHost() = default;

} // namespace bk
