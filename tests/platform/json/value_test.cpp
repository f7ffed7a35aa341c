// Reading a parsed document member by member: kinds, ranges and the place
// each mismatch names.
#include "odrjson/json_value.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

using odrjson::Value;

// One parsed document serves both tests. "big" holds the largest uint64 value, "scale" holds a
// fraction and "name" holds non-ASCII text, for the kind and range checks.
const odrjson::Json document = odrjson::parse(R"({
    "count": 7, "big": 18446744073709551615, "negative": -3, "scale": 2.5,
    "name": "Grüße", "on": true, "list": [1, 2, 3], "object": {"a": 1}})");

// A read through Value that must throw, with the member path it must name and the start of its
// message.
struct Mismatch {
    const char* name;
    std::function<void(const Value&)> read;
    std::string place;
    std::string reason;
};

TEST(JsonValue, MismatchesNameTheirPlace) {
    // Ranges are inclusive. count 7 fails 0 to 6, and list [1, 2, 3] has 3 elements, below 4 and
    // above 2. elements puts its third argument at the start of the message. list[2] is the number
    // 3, so text() refuses it at /list/2.
    const Mismatch mismatches[] = {
        {"missing member", [](const Value& v) { v.member("copies"); }, "/copies",
         "this member is missing"},
        {"unknown member", [](const Value& v) { v.member("object").expect_members({"b"}); },
         "/object/a", "unknown member \"a\""},
        {"members of a list", [](const Value& v) { v.member("list").member("a"); }, "/list",
         "expected an object"},
        {"integer above its range", [](const Value& v) { v.member("count").integer(0, 6); },
         "/count", "expected an integer from 0 to 6"},
        {"integer below its range", [](const Value& v) { v.member("negative").integer(0, 6); },
         "/negative", "expected an integer from 0 to 6"},
        {"unsigned beyond 64 bits signed",
         [](const Value& v) { v.member("big").integer<std::int64_t>(); }, "/big",
         "expected an integer from"},
        {"fraction for an integer", [](const Value& v) { v.member("scale").integer(0, 9); },
         "/scale", "expected an integer"},
        {"number out of range", [](const Value& v) { v.member("scale").number(0, 1); }, "/scale",
         "expected a number from 0 to 1"},
        {"text for a number", [](const Value& v) { v.member("name").number(0, 1); }, "/name",
         "expected a number"},
        {"number for a text", [](const Value& v) { v.member("count").text(); }, "/count",
         "expected a string"},
        {"number for a Boolean", [](const Value& v) { v.member("count").boolean(); }, "/count",
         "expected true or false"},
        {"list too short", [](const Value& v) { v.member("list").elements(4, 9, "four"); }, "/list",
         "four"},
        {"list too long", [](const Value& v) { v.member("list").elements(0, 2, "two"); }, "/list",
         "two"},
        {"element of a list", [](const Value& v) { v.member("list")[2].text(); }, "/list/2",
         "expected a string"},
    };
    // Places start at "/" and grow by member names and element indexes as reads go deeper.
    const Value root(document);
    for (const Mismatch& m : mismatches) {
        SCOPED_TRACE(m.name);
        try {
            // Every read must throw an Error of kind member; reaching ADD_FAILURE means the read
            // returned.
            m.read(root);
            ADD_FAILURE() << "read";
        } catch (const odrjson::Error& error) {
            EXPECT_EQ(error.kind(), odrjson::Error::Place::member);
            EXPECT_EQ(error.place(), m.place);
            // The message must begin with the expected reason, because rfind from 0 matches only
            // at the start.
            EXPECT_EQ(std::string(error.what()).rfind(m.reason, 0), 0u) << error.what();
        }
    }
}

TEST(JsonValue, ReadsWhatFits) {
    const Value root(document);
    EXPECT_EQ(root.place(), "/");
    // A range holding just one value is accepted, so both bounds are included.
    EXPECT_EQ(root.member("count").integer(7, 7), 7);
    EXPECT_EQ(root.member("negative").integer<std::int32_t>(), -3);
    // number also accepts an integer member and gives 7.0.
    EXPECT_EQ(root.member("count").number(0, 7), 7.0);
    // wide_text converts the UTF-8 text to UTF-16.
    EXPECT_EQ(root.member("name").wide_text(), u"Grüße");
    EXPECT_TRUE(root.member("on").boolean());
    // elements returns the count when it lies within the bounds.
    EXPECT_EQ(root.member("list").elements(3, 3, "three"), 3u);
    // An absent optional member gives a false result instead of throwing.
    EXPECT_FALSE(root.optional_member("absent"));
    // expect_members passes when every member present is listed. The unknown-member case above
    // shows one unlisted member being refused.
    EXPECT_NO_THROW(
        root.expect_members({"count", "big", "negative", "scale", "name", "on", "list", "object"}));
}

} // namespace
