/*
 * Turns the show's state into bytes for remote clients, as JSON messages or one XML document. The
 * JSON path copies the state's keys as they stand; the XML path first decodes them into a
 * ShowState and then writes a fixed set of elements. The functions share no state beyond their
 * arguments.
 */
#include "remote/state_render.h"

#include "core/show_state.h"

#include <QStringList>
#include <QXmlStreamWriter>

namespace bk {

// With the default error handler, dump would throw on text that is not valid UTF-8.
QByteArray jsonText(const Json &value) {
    return QByteArray::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QByteArray stateMessage(const Json &state) {
    Json message = Json::object();
    message["type"] = "state";
    // A "type" key in the state is skipped so that it cannot overwrite the message's own. A state
    // that is no object yields the type alone.
    if (state.is_object())
        for (const auto &[key, value] : state.items())
            if (key != "type") message[key] = value;
    return jsonText(message);
}

QByteArray tickMessage(int secondsLeft) {
    Json message = Json::object();
    message["type"] = "tick";
    message["secondsLeft"] = secondsLeft;
    return jsonText(message);
}

QByteArray stateXml(const Json &state) {
    // The snapshot's own lenient reading: a missing or odd value takes its default.
    const ShowState s = ShowState::decode(state);
    QStringList lifelines;
    if (s.lifeline5050Available) lifelines << QStringLiteral("50:50");
    if (s.lifelinePhoneAvailable) lifelines << QStringLiteral("Phone");
    if (s.lifelineAudienceAvailable) lifelines << QStringLiteral("Audience");
    if (s.lifelineSwitchAvailable) lifelines << QStringLiteral("Switch");
    // Index 0 to 3 becomes A to D, so 2 gives "C"; any other index leaves the element empty.
    const QString correct =
        s.correctIndex >= 0 && s.correctIndex <= 3 ? QString(QChar(u'A' + int(s.correctIndex))) : QString();

    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("state"));
    const auto field = [&xml](const char *name, const QString &text) {
        // Characters XML cannot carry at all (most control characters) are left out.
        QString clean;
        clean.reserve(text.size());
        // Surrogate halves lie inside the kept range, so characters beyond 16 bits survive.
        for (QChar c : text)
            if ((c.unicode() >= 0x20 && c.unicode() < 0xFFFE) || c == u'\t' || c == u'\n' || c == u'\r')
                clean += c;
        xml.writeTextElement(QString::fromLatin1(name), clean);
    };
    field("question", s.prompt);
    const char *letters[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i)
        field(letters[i], s.options.value(i));
    field("correct", correct);
    field("level", QString::number(s.level));
    // Levels count from 1 but the list from 0: level 5 reads entry 4, and a level past the end
    // gives empty text.
    field("prize", s.level >= 1 ? s.prizeLevels.value(qsizetype(s.level - 1)) : QString());
    field("secondsLeft", QString::number(s.secondsLeft));
    field("lifelines", lifelines.join(QStringLiteral(", ")));
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace bk
