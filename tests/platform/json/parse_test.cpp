// The one parsing policy of the framework's JSON files: what is refused,
// and the place each refusal names.
#include "odrjson/json_document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using odrjson::Error;

// One text that parse must refuse, with the kind of place, the place itself and the start of the
// error message.
struct Refusal {
    const char* name;
    std::string text;
    Error::Place kind;
    std::string place;
    std::string reason; // its beginning
};

// Nests depth arrays. For example, depth 2 gives "[[]]".
std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonParse, RefusesWithPlaceAndReason) {
    using enum Error::Place;
    // Text refusals name a line and column in the source. Member refusals name a slash path to the
    // offending member; for example, "/b/1/d" is member d of element 1 of "b".
    const Refusal refusals[] = {
        {"empty text", "", text, "line 1, column 1", "syntax error while parsing value"},
        {"cut short", "{\"a\": [1,\n 2", text, "line 2, column 3", "syntax error"},
        {"trailing text", "{} {}", text, "line 1, column 4", "syntax error"},
        {"ill-formed UTF-8", "[\"\xC3\x28\"]", text, "line 1, column 4",
         "syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
        {"lone surrogate", R"(["\uD800"])", text, "line 1, column 9", "syntax error"},
        {"number beyond a double", "[1,\n 1e400]", text, "line 2, column 6",
         "number overflow parsing '1e400'"},
        {"negative number beyond a double", "{\"a\": -1e400}", text, "line 1, column 12",
         "number overflow parsing '-1e400'"},
        {"long run of digits", "[" + std::string(400, '9') + "]", text, "line 1, column 401",
         "number overflow"},
        {"NUL byte after the document", std::string("{}\0{", 4), text, "line 1, column 3",
         "unexpected NUL byte"},
        {"NUL byte in a text", std::string("[\"a\0\"]", 6), text, "line 1, column 4",
         "unexpected NUL byte"},
        {"escaped NUL in a text", R"({"a": [1, "x\u0000y"]})", member, "/a/1",
         "a text must not hold U+0000"},
        {"escaped NUL in a name", R"({"b": {"a\u0000": 1}})", member, "/b/a\\u0000",
         "a member name must not hold U+0000"},
        {"member given twice", R"({"a": 1, "b": [{"c": 1}, {"d": 2, "d": 3}]})", member, "/b/1/d",
         "this member is given more than once"},
        {"name given twice at the top", R"({"a": 1, "a": 1})", member, "/a",
         "this member is given more than once"},
        {"nested one too deep", nested(odrjson::largest_depth + 1), member,
         [] {
             std::string place; // the 65th array is element 0 of the 64th
             for (std::size_t i = 0; i < odrjson::largest_depth; ++i)
                 place += "/0";
             return place;
         }(),
         "nested deeper than 64 levels"},
    };
    for (const Refusal& r : refusals) {
        // SCOPED_TRACE adds the case name to every failure reported in this pass of the loop.
        SCOPED_TRACE(r.name);
        try {
            odrjson::parse(r.text);
            // Reached only when parse returned instead of throwing.
            ADD_FAILURE() << "parsed";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), r.kind);
            EXPECT_EQ(error.place(), r.place);
            // rfind from position 0 can match only at the start, so this checks that the message
            // begins with the expected reason.
            EXPECT_EQ(std::string(error.what()).rfind(r.reason, 0), 0u) << error.what();
        }
    }
}

TEST(JsonParse, KeepsMembersInFileOrderAndTheLargestDepth) {
    const odrjson::Json document = odrjson::parse(R"({"z": 1, "a": [true, null], "m": "é"})");
    std::string names;
    // items() must give the members in file order rather than sorted order, so "z" comes first.
    for (const auto& [name, value] : document.items())
        names += name;
    EXPECT_EQ(names, "zam");
    EXPECT_EQ(document["a"][0], true);
    // The é in the source comes back as its two UTF-8 bytes.
    EXPECT_EQ(document["m"], "\xC3\xA9");
    // Exactly largest_depth levels still parse, while the refusal above shows that one more level
    // is refused.
    EXPECT_NO_THROW(odrjson::parse(nested(odrjson::largest_depth)));
    // Nesting far beyond the limit must still end in an Error.
    EXPECT_THROW(odrjson::parse(nested(100000)), Error);
    // This is the largest std::uint64_t, and it must come back exact.
    EXPECT_EQ(odrjson::parse("18446744073709551615").get<std::uint64_t>(), 18446744073709551615u);
}

} // namespace
