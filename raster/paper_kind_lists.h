// The paper kinds of each black-ink cartridge and colour mode. Each list
// ends with a terminator row whose name is empty.
#pragma once

#include "media_records.h"

#include <array>
#include <cstdint>
#include <span>

// Cartridge option (item CartrigeOpt): 0 Matte Black, any other value Photo Black.
inline constexpr std::int32_t cartridge_matte_black = 0;

extern const std::array<Paper_Kind_Entry, 7> paper_kind_list_mk_color;
extern const std::array<Paper_Kind_Entry, 7> paper_kind_list_mk_mono;
extern const std::array<Paper_Kind_Entry, 7> paper_kind_list_pk_color;
extern const std::array<Paper_Kind_Entry, 5> paper_kind_list_pk_mono;

// The list of a cartridge option and colour mode, terminator included.
std::span<const Paper_Kind_Entry> paper_kind_list(std::int32_t cartrige_opt,
                                                  bool color_print) noexcept;

// mono_gamma_flag of paper kind `index` in the cartridge's monochrome list,
// which decides the gamma list even in colour printing. An index outside the
// list's paper rows counts as flag 0.
std::uint8_t mono_gamma_flag_of(std::int32_t cartrige_opt, std::int32_t index) noexcept;
