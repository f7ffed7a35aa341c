#include "paper_kind_lists.h"

constexpr std::array<Paper_Kind_Entry, 7> paper_kind_list_mk_color = {{
    {u"Bond Sheet", 0},
    {u"Vellum Sheet", 0},
    {u"Coated Bright Sheet", 0},
    {u"Heavy Flat Sheet", 0},
    {u"Conservation Flat Sheet", 0},
    {u"Light Flat Sheet", 0},
    {},
}};

// The same papers as in colour; the two flat papers print monochrome with
// the monochrome gamma.
constexpr std::array<Paper_Kind_Entry, 7> paper_kind_list_mk_mono = {{
    {u"Bond Sheet", 0},
    {u"Vellum Sheet", 0},
    {u"Coated Bright Sheet", 0},
    {u"Heavy Flat Sheet", 1},
    {u"Conservation Flat Sheet", 1},
    {u"Light Flat Sheet", 0},
    {},
}};

constexpr std::array<Paper_Kind_Entry, 7> paper_kind_list_pk_color = {{
    {u"Heavy Flat Sheet", 0},
    {u"Conservation Flat Sheet", 0},
    {u"Lustre Image Sheet", 0},
    {u"Satin Image Sheet", 0},
    {u"Lustre Image Sheet Thin", 0},
    {u"Satin Image Sheet Thin", 0},
    {},
}};

// Not the colour list's papers: row 0 here is another paper than row 0 there.
constexpr std::array<Paper_Kind_Entry, 5> paper_kind_list_pk_mono = {{
    {u"Lustre Image Sheet", 1},
    {u"Satin Image Sheet", 1},
    {u"Lustre Image Sheet Thin", 1},
    {u"Satin Image Sheet Thin", 1},
    {},
}};

// A list written one row short would end in a second empty row.
static_assert(named_rows(paper_kind_list_mk_color).size() == paper_kind_list_mk_color.size() - 1);
static_assert(named_rows(paper_kind_list_mk_mono).size() == paper_kind_list_mk_mono.size() - 1);
static_assert(named_rows(paper_kind_list_pk_color).size() == paper_kind_list_pk_color.size() - 1);
static_assert(named_rows(paper_kind_list_pk_mono).size() == paper_kind_list_pk_mono.size() - 1);

std::span<const Paper_Kind_Entry> paper_kind_list(std::int32_t cartrige_opt,
                                                  bool color_print) noexcept {
    if (cartrige_opt == cartridge_matte_black) {
        if (color_print)
            return paper_kind_list_mk_color;
        return paper_kind_list_mk_mono;
    }
    if (color_print)
        return paper_kind_list_pk_color;
    return paper_kind_list_pk_mono;
}

std::uint8_t mono_gamma_flag_of(std::int32_t cartrige_opt, std::int32_t index) noexcept {
    const Paper_Kind_Entry* row = named_row_at(paper_kind_list(cartrige_opt, false), index);
    return row ? row->mono_gamma_flag : 0;
}
