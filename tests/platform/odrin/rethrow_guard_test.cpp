/*
 * Tests zd_rethrow_guard, which runs a callable and passes its result back. When the callable
 * throws an error record, the guard appends the handler's name to the record's trace and rethrows
 * that same record. Nested guards build the trace in the order they catch, up to
 * ZT_Exception::trace_capacity names, which is 32; further names are dropped. The pointer form
 * does the same for records thrown as pointers and lets records thrown by value pass unchanged.
 * Exceptions of other types pass through untouched.
 */
#include "odrin/alloc_testing.h"
#include "odrin/rethrow_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const WCHAR* revision = u"$Workfile: rasterplcaps $ $Revision: 5 $";

[[noreturn]] void throw_error() {
    throw ZT_Severe_Error(nullptr, 102, u"raster", u"pPageImage", revision);
}

// Handler names with static storage, as a trace expects.
const std::vector<std::u16string>& handler_names() {
    // The names are built once and kept for the program's lifetime, because the trace is compared
    // by pointer, so the record keeps these pointers rather than copies.
    static const std::vector<std::u16string> names = [] {
        std::vector<std::u16string> made;
        for (int i = 0; i < 40; ++i)
            made.push_back(u"handler " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
        return made;
    }();
    return names;
}

// Throws from the innermost of `depth` nested guards, handler 0 innermost.
void guarded(int depth, int level = 0) {
    // Level 0 is the outermost guard, and the deepest call uses name depth - 1.
    zd_rethrow_guard(handler_names()[level].c_str(), [&] {
        if (level + 1 < depth)
            guarded(depth, level + 1);
        else
            throw_error();
    });
}

TEST(RethrowGuard, EachHandlerAddsItsNameAndRethrowsTheSameRecord) {
    struct Case {
        const char* name;
        int handlers;
        int count;
    };
    const Case cases[] = {
        {"one handler", 1, 1},
        {"three handlers", 3, 3},
        {"exactly full", 32, 32},
        {"more handlers than room", 40, 32},
    };
    for (const Case& c : cases) {
        try {
            guarded(c.handlers);
            ADD_FAILURE() << c.name << ": nothing thrown";
        } catch (const ZT_Severe_Error& error) {
            EXPECT_EQ(error.get_code(), 102) << c.name;
            EXPECT_EQ(std::u16string(error.get_detail()), u"pPageImage") << c.name;
            ASSERT_EQ(error.get_trace_count(), c.count) << c.name;
            // The innermost handler catches first.
            for (int entry = 0; entry < c.count; ++entry) {
                // The deepest guard catches first, so with 3 handlers the trace holds names 2, 1,
                // 0 in that order.
                const int handler = c.handlers - 1 - entry;
                EXPECT_EQ(error.get_trace(entry), handler_names()[handler].c_str())
                    << c.name << ", entry " << entry;
            }
        }
    }
}

TEST(RethrowGuard, AFullTraceStaysAsItIs) {
    ZT_Error error(nullptr, 100, u"f", nullptr, revision);
    for (int i = 0; i < ZT_Exception::trace_capacity; ++i)
        error.add_trace(handler_names()[i].c_str());
    try {
        // A copy of the already full record is thrown, so the guard adds nothing and entry 31
        // keeps its name.
        zd_rethrow_guard(u"one more", [&] { throw error; });
    } catch (const ZT_Error& caught) {
        EXPECT_EQ(caught.get_trace_count(), 32);
        EXPECT_EQ(caught.get_trace(31), handler_names()[31].c_str());
        // Index 32 is past the trace and answers null.
        EXPECT_EQ(caught.get_trace(32), nullptr);
    }
}

TEST(RethrowGuard, PassesResultsAndOtherExceptionsThrough) {
    EXPECT_EQ(zd_rethrow_guard(u"f", [] { return 7; }), 7);
    EXPECT_THROW(zd_rethrow_guard(u"f", [] { throw std::runtime_error("other"); }),
                 std::runtime_error);
}

TEST(RethrowGuard, PointerFormTracesRecordsThrownAsPointers) {
    odrin::alloc_testing::reset();
    ZT_Error* thrown = new ZT_Error(nullptr, 103, u"MD_Object::load", u"syntax", revision);
    ASSERT_NE(thrown, nullptr);
    try {
        // The caught pointer is the very one thrown, and the test deletes it itself afterwards.
        zd_rethrow_guard_pointer(u"ZT_RASTER_Plotter_Definition::initMetaCaps",
                                 [&] { throw thrown; });
    } catch (ZT_Exception* caught) {
        EXPECT_EQ(caught, thrown);
        ASSERT_EQ(caught->get_trace_count(), 1);
        EXPECT_EQ(std::u16string(caught->get_trace(0)),
                  u"ZT_RASTER_Plotter_Definition::initMetaCaps");
    }
    delete thrown;

    try {
        zd_rethrow_guard_pointer(u"ignored", [] { throw_error(); });
    } catch (const ZT_Exception& by_value) {
        EXPECT_EQ(by_value.get_trace_count(), 0) << "records thrown by value pass unchanged";
    }
}

} // namespace
