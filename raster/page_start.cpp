// Page start: the job name, the colour tables, the page image, the print
// module's presence and the media selection of a page.
#include "raster_driver.h"

#include "narrow_text.h"
#include "page_colors.h"
#include "print_module.h"
#include "raster_errors.h"
#include "raster_state.h"
#include "strip_request.h"

#include "odrin/document_info.h"
#include "odrin/plotter_definition.h"
#include "resdll/resource.h"
#include "win32/codepage.h"
#include "win32/msgbox.h"
#include "win32/path.h"

#include <string>

namespace {

constexpr const WCHAR* function_name = u"RASTER_Driver::begin_picture";
constexpr std::size_t file_name_capacity = 256; // characters, terminator included
constexpr std::u16string_view job_name_extension = u".dwg";
constexpr const WCHAR* missing_module_text = u"V_PMOD01.DLL has not been installed.";
constexpr const WCHAR* missing_module_caption = u"Serious Drafton error";

ZT_Abort_Progress* abort_object_of(const ZT_Plotter_Definition* definition) {
    const auto shoebox = definition ? definition->get_shoebox() : nullptr;
    const auto drafton = shoebox ? shoebox->get_drafton_shoebox() : nullptr;
    return drafton ? drafton->get_abort_object() : nullptr;
}

// The file-name part of the document's path, without folder or extension,
// with ".dwg" after it, in whole characters of the ANSI code page. A name
// that does not fit the split's buffer counts as none.
void store_job_name(const ZT_Document_Info* info) {
    WCHAR file_name[file_name_capacity] = {};
    if (info && _wsplitpath_s(info->get_document_name().c_str(), nullptr, 0, nullptr, 0, file_name,
                              file_name_capacity, nullptr, 0) != 0)
        file_name[0] = u'\0';
    const std::u16string job_name = std::u16string(file_name) + std::u16string(job_name_extension);
    store_narrow_text(raster_state().print_texts.print_job_name,
                      narrow_text_cut(CP_THREAD_ACP, job_name, print_job_name_limit));
}

// The colour value of the selected resolution-colour-memory entry: negative
// for a page in grey. 0 when the entry cannot be reached.
std::int32_t selected_color_value(const ZT_Plotter_Definition* definition) {
    const auto capabilities = definition ? definition->get_plotter_capabilities() : nullptr;
    const auto configuration = definition ? definition->get_plotter_configuration() : nullptr;
    const auto modes = capabilities ? capabilities->get_res_color_mem_capabilities() : nullptr;
    const auto mode = configuration ? configuration->get_res_color_mem_configuration() : nullptr;
    const ZT_ResColorMem_Entry* entry =
        modes && mode ? modes->find_entry(mode->get_selected_entry().view()) : nullptr;
    return entry ? entry->get_color_value() : 0;
}

// The colour tables and image model of the page's colour system; the 8-bit
// page image's palette. Grey pages of 32 bits are converted when sent, grey
// pages of 8 bits by their band colours.
Raster_Buffer::Palette prepare_color_system(RASTER_Driver& device) {
    const bool grey_page = selected_color_value(device.get_definition_member()) < 0;
    switch (device.m_color_system) {
    case ZT_Color_System_RGB_32:
        device.m_image_model_codes = {3, 3, 3};
        raster_state().page_colors.grey_output = grey_page ? 1 : 0;
        return {};
    case ZT_Color_System_Indexed_8:
        prepare_band_colors(device, grey_page);
        raster_state().page_colors.palette_greyed = grey_page ? 1 : 0;
        device.m_image_model_codes = {1, 1, 3};
        return image_palette_of(device.m_palette);
    case ZT_Color_System_Bitonal:
        device.m_image_model_codes = {0, 0, 3};
        return {};
    }
    raise_raster_severe_message(driver_error_device_init, function_name, IDS_ERR_COLOR_SYSTEM);
}

// The whole-page image the drawing actions fill; released again when it
// cannot be written.
void create_page_image(RASTER_Driver& device, const Raster_Buffer::Palette& image_palette) {
    Raster_Buffer& raster = device.m_raster;
    const std::int32_t width = device.m_window_width + 1;
    const std::int32_t height = device.m_window_height + 1;
    if (device.m_color_system == ZT_Color_System_Indexed_8)
        raster.create_indexed8(width, height, image_palette);
    else
        raster.create(width, height, device.m_image_model_codes[0], device.m_image_model_codes[1]);
    const UINT failure = !raster.has_image()              ? IDS_ERR_IMAGE_CREATE
                         : !raster.get_image()->isValid() ? IDS_ERR_IMAGE_INVALID
                         : !raster.has_context()          ? IDS_ERR_WRITE_CONTEXT
                                                          : 0;
    if (failure == 0)
        return;
    raster.release();
    raise_raster_severe_message(driver_error_device_init, function_name, failure);
}

void check_print_module_installed() {
    if (Print_Module().is_loaded())
        return;
    MessageBoxW(nullptr, missing_module_text, missing_module_caption, MB_OK | MB_ICONERROR);
    raise_raster_severe_error(driver_error_device_init, function_name, u"");
}

} // namespace

void RASTER_Driver::begin_picture(ZT_Document_Info* info) try {
    m_abort_object = abort_object_of(m_plotter_definition);
    raster_state().current_driver = nullptr;
    store_job_name(info);
    raster_state().page_colors.grey_output = 0;
    raster_state().page_colors.palette_greyed = 0;

    const Raster_Buffer::Palette image_palette = prepare_color_system(*this);

    advance_image_serial(m_image_serial);
    create_page_image(*this, image_palette);
    check_print_module_installed();

    m_write_failed = false;
    if (m_plotter_io)
        m_plotter_io->start_document(info);

    read_paper_source();
    read_paper_size_index();
    read_color_print_flag();
    read_copies();

    m_mk_kind = m_color_print != 0 ? m_paper_kind_mode_mk_color : m_paper_kind_mode_mk_mono;
    m_pk_kind = m_color_print != 0 ? m_paper_kind_mode_pk_color : m_paper_kind_mode_pk_mono;

    find_substitution_indices(*this);
} catch (...) {
    raise_raster_current_exception(function_name);
}
