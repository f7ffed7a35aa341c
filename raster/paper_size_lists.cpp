/*
 * Holds the paper-size tables for each paper source and printer width, and picks one of them by
 * device id and source. There are eight constant arrays, four sources times two widths, and each
 * ends in a UserDefined row whose four size values are zero; compile-time checks stop the build if
 * a list does not end that way. paper_size_list maps device ids 0 and 1 to the narrow lists and 2
 * and 3 to the wide ones, and uses the source as an index into a four-entry span table. Anything
 * else gives an empty span. Each narrow list is its wide list without the rows whose first size
 * value is above 8640.
 */
#include "paper_size_lists.h"

#include <algorithm>

// The third and fourth values are the first and second less 84, e.g. A4 portrait 2976, 4209 gives
// 2892, 4125. Each landscape row swaps both pairs of its portrait row. The second value is the
// same for a size across the roll, save-roll and manual lists (A4 9, ANSI D 611), and is 256 on
// landscape, ARCH and UserDefined rows.
constexpr std::array<Paper_Size_Entry, 27> paper_size_list_wide_roll = {{
    {u"A4 Roll Paper Portrait", 9, 2976, 4209, 2892, 4125},
    {u"A4 Roll Paper Landscape", 256, 4209, 2976, 4125, 2892},
    {u"A3 Roll Paper Portrait", 8, 4209, 5953, 4125, 5869},
    {u"A3 Roll Paper Landscape", 256, 5953, 4209, 5869, 4125},
    {u"A2 Roll Paper Portrait", 257, 5953, 8419, 5869, 8335},
    {u"A2 Roll Paper Landscape", 256, 8419, 5953, 8335, 5869},
    {u"A1 Roll Paper Portrait", 606, 8419, 11920, 8335, 11836},
    {u"A1 Roll Paper Landscape", 256, 11920, 8419, 11836, 8335},
    {u"A0 Roll Paper Portrait", 605, 11920, 16852, 11836, 16768},
    {u"ANSI B Roll Paper Portrait", 262, 3960, 6120, 3876, 6036},
    {u"ANSI B Roll Paper Landscape", 256, 6120, 3960, 6036, 3876},
    {u"ANSI C Roll Paper Portrait", 261, 6120, 7920, 6036, 7836},
    {u"ANSI C Roll Paper Landscape", 256, 7920, 6120, 7836, 6036},
    {u"ANSI D Roll Paper Portrait", 611, 7920, 12240, 7836, 12156},
    {u"ANSI D Roll Paper Landscape", 256, 12240, 7920, 12156, 7836},
    {u"ANSI E Roll Paper Portrait", 610, 12240, 15840, 12156, 15756},
    {u"ANSI E Roll Paper Landscape", 256, 15840, 12240, 15756, 12156},
    {u"ARCH A Roll Paper Portrait", 256, 3240, 4320, 3156, 4236},
    {u"ARCH A Roll Paper Landscape", 256, 4320, 3240, 4236, 3156},
    {u"ARCH B Roll Paper Portrait", 256, 4320, 6480, 4236, 6396},
    {u"ARCH B Roll Paper Landscape", 256, 6480, 4320, 6396, 4236},
    {u"ARCH C Roll Paper Portrait", 256, 6480, 8640, 6396, 8556},
    {u"ARCH C Roll Paper Landscape", 256, 8640, 6480, 8556, 6396},
    {u"ARCH D Roll Paper Portrait", 256, 8640, 12960, 8556, 12876},
    {u"ARCH D Roll Paper Landscape", 256, 12960, 8640, 12876, 8556},
    {u"ARCH E Roll Paper Portrait", 256, 12960, 17280, 12876, 17196},
    {u"UserDefined", 256, 0, 0, 0, 0},
}};

// The wide roll list without A0 portrait, A1, ANSI D and ARCH D landscape, both ANSI E rows and
// ARCH E portrait: exactly the rows whose first value exceeds 8640.
constexpr std::array<Paper_Size_Entry, 20> paper_size_list_narrow_roll = {{
    {u"A4 Roll Paper Portrait", 9, 2976, 4209, 2892, 4125},
    {u"A4 Roll Paper Landscape", 256, 4209, 2976, 4125, 2892},
    {u"A3 Roll Paper Portrait", 8, 4209, 5953, 4125, 5869},
    {u"A3 Roll Paper Landscape", 256, 5953, 4209, 5869, 4125},
    {u"A2 Roll Paper Portrait", 257, 5953, 8419, 5869, 8335},
    {u"A2 Roll Paper Landscape", 256, 8419, 5953, 8335, 5869},
    {u"A1 Roll Paper Portrait", 606, 8419, 11920, 8335, 11836},
    {u"ANSI B Roll Paper Portrait", 262, 3960, 6120, 3876, 6036},
    {u"ANSI B Roll Paper Landscape", 256, 6120, 3960, 6036, 3876},
    {u"ANSI C Roll Paper Portrait", 261, 6120, 7920, 6036, 7836},
    {u"ANSI C Roll Paper Landscape", 256, 7920, 6120, 7836, 6036},
    {u"ANSI D Roll Paper Portrait", 611, 7920, 12240, 7836, 12156},
    {u"ARCH A Roll Paper Portrait", 256, 3240, 4320, 3156, 4236},
    {u"ARCH A Roll Paper Landscape", 256, 4320, 3240, 4236, 3156},
    {u"ARCH B Roll Paper Portrait", 256, 4320, 6480, 4236, 6396},
    {u"ARCH B Roll Paper Landscape", 256, 6480, 4320, 6396, 4236},
    {u"ARCH C Roll Paper Portrait", 256, 6480, 8640, 6396, 8556},
    {u"ARCH C Roll Paper Landscape", 256, 8640, 6480, 8556, 6396},
    {u"ARCH D Roll Paper Portrait", 256, 8640, 12960, 8556, 12876},
    {u"UserDefined", 256, 0, 0, 0, 0},
}};

// Only the third value is cut by 84 and the fourth equals the second, e.g. A4 2976, 4209 gives
// 2892, 4209. This list has no landscape rows.
constexpr std::array<Paper_Size_Entry, 15> paper_size_list_wide_save_roll = {{
    {u"A4 Save Roll Paper", 9, 2976, 4209, 2892, 4209},
    {u"A3 Save Roll Paper", 8, 4209, 5953, 4125, 5953},
    {u"A2 Save Roll Paper", 257, 5953, 8419, 5869, 8419},
    {u"A1 Save Roll Paper", 606, 8419, 11920, 8335, 11920},
    {u"A0 Save Roll Paper", 605, 11920, 16852, 11836, 16852},
    {u"ANSI B Save Roll Paper", 262, 3960, 6120, 3876, 6120},
    {u"ANSI C Save Roll Paper", 261, 6120, 7920, 6036, 7920},
    {u"ANSI D Save Roll Paper", 611, 7920, 12240, 7836, 12240},
    {u"ANSI E Save Roll Paper", 610, 12240, 15840, 12156, 15840},
    {u"ARCH A Save Roll Paper", 256, 3240, 4320, 3156, 4320},
    {u"ARCH B Save Roll Paper", 256, 4320, 6480, 4236, 6480},
    {u"ARCH C Save Roll Paper", 256, 6480, 8640, 6396, 8640},
    {u"ARCH D Save Roll Paper", 256, 8640, 12960, 8556, 12960},
    {u"ARCH E Save Roll Paper", 256, 12960, 17280, 12876, 17280},
    {u"UserDefined", 256, 0, 0, 0, 0},
}};

// The wide save-roll list without A0, ANSI E and ARCH E, whose first values of 11920 and more
// exceed 8640.
constexpr std::array<Paper_Size_Entry, 12> paper_size_list_narrow_save_roll = {{
    {u"A4 Save Roll Paper", 9, 2976, 4209, 2892, 4209},
    {u"A3 Save Roll Paper", 8, 4209, 5953, 4125, 5953},
    {u"A2 Save Roll Paper", 257, 5953, 8419, 5869, 8419},
    {u"A1 Save Roll Paper", 606, 8419, 11920, 8335, 11920},
    {u"ANSI B Save Roll Paper", 262, 3960, 6120, 3876, 6120},
    {u"ANSI C Save Roll Paper", 261, 6120, 7920, 6036, 7920},
    {u"ANSI D Save Roll Paper", 611, 7920, 12240, 7836, 12240},
    {u"ARCH A Save Roll Paper", 256, 3240, 4320, 3156, 4320},
    {u"ARCH B Save Roll Paper", 256, 4320, 6480, 4236, 6480},
    {u"ARCH C Save Roll Paper", 256, 6480, 8640, 6396, 8640},
    {u"ARCH D Save Roll Paper", 256, 8640, 12960, 8556, 12960},
    {u"UserDefined", 256, 0, 0, 0, 0},
}};

// Here the third value is the first plus 84 rather than less, and the fourth equals the second.
// The second value is 28 above the same size's roll row, e.g. A2 landscape has 5981 here against
// 5953 there. Every row carries 256.
constexpr std::array<Paper_Size_Entry, 10> paper_size_list_wide_borderless = {{
    {u"A2 Roll Borderless Landscape", 256, 8419, 5981, 8503, 5981},
    {u"A1 Roll Borderless Portrait", 256, 8419, 11948, 8503, 11948},
    {u"ANSI B Roll Borderless Landscape", 256, 6120, 3988, 6204, 3988},
    {u"ANSI C Roll Borderless Portrait", 256, 6120, 7948, 6204, 7948},
    {u"ANSI E Roll Borderless Landscape", 256, 15840, 12268, 15924, 12268},
    {u"ARCH C Roll Borderless Landscape", 256, 8640, 6508, 8724, 6508},
    {u"ARCH D Roll Borderless Portrait", 256, 8640, 12988, 8724, 12988},
    {u"ARCH D Roll Borderless Landscape", 256, 12960, 8668, 13044, 8668},
    {u"ARCH E Roll Borderless Portrait", 256, 12960, 17308, 13044, 17308},
    {u"UserDefined", 256, 0, 0, 0, 0},
}};

// The wide borderless list without ANSI E landscape, ARCH D landscape and ARCH E portrait, the
// three rows whose first value is above 8640.
constexpr std::array<Paper_Size_Entry, 7> paper_size_list_narrow_borderless = {{
    {u"A2 Roll Borderless Landscape", 256, 8419, 5981, 8503, 5981},
    {u"A1 Roll Borderless Portrait", 256, 8419, 11948, 8503, 11948},
    {u"ANSI B Roll Borderless Landscape", 256, 6120, 3988, 6204, 3988},
    {u"ANSI C Roll Borderless Portrait", 256, 6120, 7948, 6204, 7948},
    {u"ARCH C Roll Borderless Landscape", 256, 8640, 6508, 8724, 6508},
    {u"ARCH D Roll Borderless Portrait", 256, 8640, 12988, 8724, 12988},
    {u"UserDefined", 256, 0, 0, 0, 0},
}};

// The third value is the first less 84 as on roll rows, but the fourth is the second less 240,
// e.g. A4 4209 gives 3969 and ARCH E 17280 gives 17040.
constexpr std::array<Paper_Size_Entry, 15> paper_size_list_wide_manual = {{
    {u"A4 Manual Feed", 9, 2976, 4209, 2892, 3969},
    {u"A3 Manual Feed", 8, 4209, 5953, 4125, 5713},
    {u"A2 Manual Feed", 257, 5953, 8419, 5869, 8179},
    {u"A1 Manual Feed", 606, 8419, 11920, 8335, 11680},
    {u"A0 Manual Feed", 605, 11920, 16852, 11836, 16612},
    {u"ANSI B Manual Feed", 262, 3960, 6120, 3876, 5880},
    {u"ANSI C Manual Feed", 261, 6120, 7920, 6036, 7680},
    {u"ANSI D Manual Feed", 611, 7920, 12240, 7836, 12000},
    {u"ANSI E Manual Feed", 610, 12240, 15840, 12156, 15600},
    {u"ARCH A Manual Feed", 256, 3240, 4320, 3156, 4080},
    {u"ARCH B Manual Feed", 256, 4320, 6480, 4236, 6240},
    {u"ARCH C Manual Feed", 256, 6480, 8640, 6396, 8400},
    {u"ARCH D Manual Feed", 256, 8640, 12960, 8556, 12720},
    {u"ARCH E Manual Feed", 256, 12960, 17280, 12876, 17040},
    {u"UserDefined", 256, 0, 0, 0, 0},
}};

// The wide manual list without A0, ANSI E and ARCH E, as in the other narrow lists.
constexpr std::array<Paper_Size_Entry, 12> paper_size_list_narrow_manual = {{
    {u"A4 Manual Feed", 9, 2976, 4209, 2892, 3969},
    {u"A3 Manual Feed", 8, 4209, 5953, 4125, 5713},
    {u"A2 Manual Feed", 257, 5953, 8419, 5869, 8179},
    {u"A1 Manual Feed", 606, 8419, 11920, 8335, 11680},
    {u"ANSI B Manual Feed", 262, 3960, 6120, 3876, 5880},
    {u"ANSI C Manual Feed", 261, 6120, 7920, 6036, 7680},
    {u"ANSI D Manual Feed", 611, 7920, 12240, 7836, 12000},
    {u"ARCH A Manual Feed", 256, 3240, 4320, 3156, 4080},
    {u"ARCH B Manual Feed", 256, 4320, 6480, 4236, 6240},
    {u"ARCH C Manual Feed", 256, 6480, 8640, 6396, 8400},
    {u"ARCH D Manual Feed", 256, 8640, 12960, 8556, 12720},
    {u"UserDefined", 256, 0, 0, 0, 0},
}};

namespace {

// By paper source 0 to 3.
constexpr std::span<const Paper_Size_Entry> narrow_lists[] = {
    paper_size_list_narrow_roll, paper_size_list_narrow_save_roll,
    paper_size_list_narrow_borderless, paper_size_list_narrow_manual};
// Kept in the same source order as narrow_lists, so one source index picks the matching list in
// either table.
constexpr std::span<const Paper_Size_Entry> wide_lists[] = {
    paper_size_list_wide_roll, paper_size_list_wide_save_roll, paper_size_list_wide_borderless,
    paper_size_list_wide_manual};

// A list written one row short would end in a zero row instead.
constexpr bool ends_with_user_defined(std::span<const Paper_Size_Entry> list) {
    // back() needs a non-empty span; every array checked here has at least seven rows.
    return is_user_defined(list.back());
}
// Evaluated at compile time, so a list whose last row is not UserDefined stops the build instead
// of reaching callers without that row.
static_assert(std::ranges::all_of(narrow_lists, ends_with_user_defined));
static_assert(std::ranges::all_of(wide_lists, ends_with_user_defined));

} // namespace

// The span refers to namespace-scope constant arrays with static storage, so a caller may keep it.
// The UserDefined row is included as the last element.
std::span<const Paper_Size_Entry> paper_size_list(std::int32_t device_id,
                                                  std::int32_t paper_source) noexcept {
    // The source is bounded before it is used as an index into the four-entry tables. A negative
    // or too large source yields an empty span rather than an out-of-range read.
    if (paper_source < paper_source_roll || paper_source > paper_source_manual)
        return {};
    // Device ids 0 and 1 share the narrow lists.
    if (device_id == 0 || device_id == 1)
        return narrow_lists[paper_source];
    // Device ids 2 and 3 share the wide lists.
    if (device_id == 2 || device_id == 3)
        return wide_lists[paper_source];
    // Any other device id yields an empty span, so the caller gets no sizes at all, not even
    // UserDefined.
    return {};
}
