// Record layouts of the constant media and value tables, shared by the
// raster device and the custom-properties dialogs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Display names: UTF-16, NUL-terminated and NUL-padded.
inline constexpr std::size_t media_name_length = 60;

struct Paper_Kind_Entry {
    char16_t name[media_name_length];
    // 1: in monochrome printing this paper uses the monochrome gamma list.
    std::uint8_t mono_gamma_flag;
};
static_assert(offsetof(Paper_Kind_Entry, name) == 0);
static_assert(offsetof(Paper_Kind_Entry, mono_gamma_flag) == 120);
static_assert(sizeof(Paper_Kind_Entry) == 122);

struct Named_Value_Entry {
    char16_t name[media_name_length];
    std::int32_t value; // the number sent to the print module
};
static_assert(offsetof(Named_Value_Entry, name) == 0);
static_assert(offsetof(Named_Value_Entry, value) == 120);
static_assert(sizeof(Named_Value_Entry) == 124);

// Sizes in 1/360 inch.
struct Paper_Size_Entry {
    char16_t name[media_name_length];
    std::int32_t paper_size_code;
    std::int32_t width;
    std::int32_t height;
    std::int32_t printable_width;
    std::int32_t printable_height;
};
static_assert(offsetof(Paper_Size_Entry, name) == 0);
static_assert(offsetof(Paper_Size_Entry, paper_size_code) == 120);
static_assert(offsetof(Paper_Size_Entry, width) == 124);
static_assert(offsetof(Paper_Size_Entry, height) == 128);
static_assert(offsetof(Paper_Size_Entry, printable_width) == 132);
static_assert(offsetof(Paper_Size_Entry, printable_height) == 136);
static_assert(sizeof(Paper_Size_Entry) == 140);

struct Media_Parameter_Row {
    std::int32_t media_code;
    std::int32_t job_value_1;
    std::int32_t job_value_2;
    std::int32_t job_value_3;
    std::int32_t resolution_1;
    std::int32_t resolution_2;
    std::int32_t resolution_3;
    std::int32_t resolution_4;
    std::int32_t option_flags;
    std::int32_t job_value_4;
    std::int32_t page_color_code;
};
static_assert(offsetof(Media_Parameter_Row, media_code) == 0);
static_assert(offsetof(Media_Parameter_Row, job_value_1) == 4);
static_assert(offsetof(Media_Parameter_Row, job_value_2) == 8);
static_assert(offsetof(Media_Parameter_Row, job_value_3) == 12);
static_assert(offsetof(Media_Parameter_Row, resolution_1) == 16);
static_assert(offsetof(Media_Parameter_Row, resolution_2) == 20);
static_assert(offsetof(Media_Parameter_Row, resolution_3) == 24);
static_assert(offsetof(Media_Parameter_Row, resolution_4) == 28);
static_assert(offsetof(Media_Parameter_Row, option_flags) == 32);
static_assert(offsetof(Media_Parameter_Row, job_value_4) == 36);
static_assert(offsetof(Media_Parameter_Row, page_color_code) == 40);
static_assert(sizeof(Media_Parameter_Row) == 44);

// The text of a name, up to its first NUL (the array always holds one).
constexpr std::u16string_view media_name_text(const char16_t (&name)[media_name_length]) noexcept {
    std::size_t length = 0;
    while (length < media_name_length && name[length] != u'\0')
        ++length;
    return {name, length};
}

// The rows of a name-terminated list before its first row with an empty name;
// the terminator itself is not part of the result.
template <class Rows> constexpr auto named_rows(const Rows& list) noexcept {
    std::span rows{list};
    std::size_t count = 0;
    while (count < rows.size() && rows[count].name[0] != u'\0')
        ++count;
    return rows.first(count);
}

// Row `index` of a name-terminated list, or null for a negative index and one
// at or beyond the terminator.
template <class Rows> constexpr auto named_row_at(const Rows& list, std::int32_t index) noexcept {
    const auto rows = named_rows(list);
    const auto row = static_cast<std::size_t>(index);
    return index >= 0 && row < rows.size() ? &rows[row] : nullptr;
}
