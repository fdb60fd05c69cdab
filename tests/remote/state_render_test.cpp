/*
 * Checks the two forms in which the show's state is sent out. JSON messages are compared as exact
 * text, so key order is part of the contract. XML is parsed back into pairs of element name and
 * text, so the order and content of the fields count while the way they are escaped does not.
 */
#include "remote/state_render.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace bk;

namespace {
// The text of each element under <state>, in order, read back by an XML parser.
QList<std::pair<QString, QString>> readXml(const QByteArray &xml) {
    QList<std::pair<QString, QString>> out;
    QXmlStreamReader reader(xml);
    reader.readNextStartElement(); // <state>
    // The loop ends at the closing tag of the root and also on a parse error, hence the error
    // check after it. readElementText moves past the end tag and raises an error on a child
    // element, which is what proves the XML flat.
    while (reader.readNextStartElement())
        out.append({reader.name().toString(), reader.readElementText()});
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return out;
}
} // namespace

TEST(StateRender, MessagesCarryTheirTypeFirstAndEveryKeyOfTheState) {
    const Json state = Json{{"prompt", "Who?"}, {"level", 2}, {"screen", "game"}, {"outputs", Json::array()}};
    EXPECT_EQ(stateMessage(state),
              R"({"type":"state","prompt":"Who?","level":2,"screen":"game","outputs":[]})");
    EXPECT_EQ(tickMessage(17), R"({"type":"tick","secondsLeft":17})");
    // Text that is not UTF-8 does not stop a message.
    EXPECT_EQ(stateMessage(Json{{"prompt", std::string("a\xff")}}),
              "{\"type\":\"state\",\"prompt\":\"a\xEF\xBF\xBD\"}");
}

TEST(StateRender, XmlIsFlatWellFormedAndEscaped) {
    Json state = Json::object();
    state["level"] = 3;
    // The trailing \x01 is not allowed in XML 1.0, so the expected text lacks it; the quotes,
    // angle brackets and ampersand must come back unchanged.
    state["prompt"] = "Who said \"<Let there be light>\" & when?\x01";
    state["options"] = Json::array({"God", "Moses", "Adam & Eve", "Noah"});
    state["correctIndex"] = 0;
    state["secondsLeft"] = 12;
    state["lifeline5050Available"] = true;
    state["lifelinePhoneAvailable"] = false;
    state["lifelineAudienceAvailable"] = true;
    state["lifelineSwitchAvailable"] = false;
    // Levels count from 1, so level 3 picks the third entry, "$300", while correctIndex counts
    // from 0 and gives "A".
    state["prizeLevels"] = Json::array({"$100", "$200", "$300", "$500"});
    state["screen"] = "game";
    const QList<std::pair<QString, QString>> expected = {
        {"question", "Who said \"<Let there be light>\" & when?"},
        {"a", "God"},
        {"b", "Moses"},
        {"c", "Adam & Eve"},
        {"d", "Noah"},
        {"correct", "A"},
        {"level", "3"},
        {"prize", "$300"},
        {"secondsLeft", "12"},
        {"lifelines", "50:50, Audience"},
    };
    EXPECT_EQ(readXml(stateXml(state)), expected);
}

TEST(StateRender, XmlOfAnEmptyOrOddStateHasEveryFieldWithItsDefault) {
    for (const Json &state : {Json::object(), Json::array(), Json{{"level", 99}, {"prizeLevels", "x"}},
                              Json{{"level", -1}, {"correctIndex", 7}, {"options", Json::array({1, 2})}}}) {
        const auto fields = readXml(stateXml(state));
        // Stops the test here if fields are missing, because index 7 below would then be out of
        // range. The prize stays empty for level 99, level -1 and a prizeLevels that is not a
        // list.
        ASSERT_EQ(fields.size(), 10) << state.dump();
        EXPECT_EQ(fields[7].first, "prize");
        EXPECT_EQ(fields[7].second, "") << state.dump();
    }
}
