/*
 * Picks the paper kind from the cartridge option and uses it for the monochrome-gamma flag. The
 * media row is looked up from m_media_row, so fill_job_settings sets that field before asking for
 * the row.
 */
#include "print_media_rules.h"

#include "media_parameter_tables.h"
#include "paper_kind_lists.h"
#include "raster_driver.h"

std::int32_t paper_kind_in_use(const RASTER_Driver& device) noexcept {
    // Any cartridge option other than matte black, unknown values included, takes the Photo Black
    // kind.
    return device.m_cartrige_opt == cartridge_matte_black ? device.m_mk_kind : device.m_pk_kind;
}

bool uses_mono_gamma_list(const RASTER_Driver& device) noexcept {
    return mono_gamma_flag_of(device.m_cartrige_opt, paper_kind_in_use(device)) == 1;
}

const Media_Parameter_Row* media_row_in_use(const RASTER_Driver& device) noexcept {
    return media_parameter_row(
        media_parameter_table(device.m_cartrige_opt, device.m_color_print != 0),
        device.m_media_row);
}
