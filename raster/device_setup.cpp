// Device set-up: the error handler with the plot output, the plot's
// definition with the custom items, and the print-module folder.
#include "raster_driver.h"

#include "custom_property_keys.h"
#include "own_definition.h"
#include "raster_errors.h"
#include "raster_state.h"

#include "odrin/class_factory.h"
#include "odrin/plotter_definition.h"
#include "win32/module.h"
#include "win32/path.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace {

constexpr const WCHAR* set_definition_name = u"RASTER_Driver::set_plotter_definition";
constexpr const WCHAR* get_definition_name = u"RASTER_Driver::get_plotter_definition";
// ORed into the background colour so that its top byte is always 0xFF. A missing item (0) becomes
// 0xFF000000.
constexpr std::uint32_t opaque = 0xFF000000u;
// A swap colour item equal to this value is stored as 0.
constexpr std::int32_t white_item_value = 0xFFFFFF;

// Capacity in characters. A path that fills the buffer counts as unread.
constexpr DWORD host_path_capacity = 2048;
// Both capacities include the terminating NUL.
constexpr std::size_t drive_capacity = 3;    // 2 characters
constexpr std::size_t folder_capacity = 256; // 255 characters
constexpr std::u16string_view print_module_subfolder = u"drv\\";

// The data of the item `key`; null when the item or its data is absent.
ZT_Smart_Pointer<ZT_Custom_Data> item_data(const ZT_Custom_Configurations* items,
                                           std::u16string_view key) {
    // Without a configuration every key reads as absent, so each field falls back as its absent
    // rule says.
    if (!items)
        return nullptr;
    const ZT_Smart_Pointer<ZT_Custom_Config_Item> item = items->find_item(key);
    return item ? item->get_data() : nullptr;
}

std::optional<std::int32_t> long_item(const ZT_Custom_Configurations* items,
                                      std::u16string_view key) {
    const ZT_Smart_Pointer<ZT_Custom_Data> data = item_data(items, key);
    // nullopt when either the item or its data is missing. The caller then chooses between
    // value_or and leaving the field as it is.
    return data ? std::optional<std::int32_t>(data->get_long_value()) : std::nullopt;
}

std::optional<bool> boolean_item(const ZT_Custom_Configurations* items, std::u16string_view key) {
    const ZT_Smart_Pointer<ZT_Custom_Data> data = item_data(items, key);
    return data ? std::optional<bool>(data->get_boolean_value()) : std::nullopt;
}

// The low byte comes first: 0x00336699 gives 0x99, 0x66, 0x33. Bits above the third byte are
// dropped.
RGB_Bytes item_color_bytes(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16)};
}

struct Substitution_Row_Keys {
    std::u16string_view convert;
    std::u16string_view compare;
    std::u16string_view swap;
};

// Row r of the substitution uses the convert, compare and swap keys with the number r + 1.
constexpr Substitution_Row_Keys substitution_row_keys[substitution_rows] = {
    {custom_key::RASTER_ConvertColor1, custom_key::RASTER_RGB_Compare1_IndexColor,
     custom_key::RASTER_RGB_Swap1_IndexColor},
    {custom_key::RASTER_ConvertColor2, custom_key::RASTER_RGB_Compare2_IndexColor,
     custom_key::RASTER_RGB_Swap2_IndexColor},
    {custom_key::RASTER_ConvertColor3, custom_key::RASTER_RGB_Compare3_IndexColor,
     custom_key::RASTER_RGB_Swap3_IndexColor},
};

struct Long_Item_Field {
    std::u16string_view key;
    // A pointer to member, so one loop in read_custom_items can write any of these fields.
    std::int32_t RASTER_Driver::*field;
};

// Each is stored only when its item exists.
constexpr Long_Item_Field long_item_fields[] = {
    {custom_key::Device_ID, &RASTER_Driver::m_device_id},
    {custom_key::PaperKindMode_mk_color, &RASTER_Driver::m_paper_kind_mode_mk_color},
    {custom_key::PaperKindMode_mk_mono, &RASTER_Driver::m_paper_kind_mode_mk_mono},
    {custom_key::PaperKindMode_pk_color, &RASTER_Driver::m_paper_kind_mode_pk_color},
    {custom_key::PaperKindMode_pk_mono, &RASTER_Driver::m_paper_kind_mode_pk_mono},
    {custom_key::ColorCorrectMode, &RASTER_Driver::m_color_correct_mode},
    {custom_key::CartrigeOpt, &RASTER_Driver::m_cartrige_opt},
    {custom_key::Color8Mode, &RASTER_Driver::m_color8_mode},
    {custom_key::GammaMode_360, &RASTER_Driver::m_gamma_mode_360},
    {custom_key::GammaMode_720, &RASTER_Driver::m_gamma_mode_720},
    {custom_key::MonoGammaMode_360, &RASTER_Driver::m_mono_gamma_mode_360},
    {custom_key::MonoGammaMode_720, &RASTER_Driver::m_mono_gamma_mode_720},
    {custom_key::BothSideProcess_360, &RASTER_Driver::m_both_side_process_360},
    {custom_key::BothSideProcess_720, &RASTER_Driver::m_both_side_process_720},
    {custom_key::RollTensionMode_360, &RASTER_Driver::m_roll_tension_mode_360},
    {custom_key::RollTensionMode_720, &RASTER_Driver::m_roll_tension_mode_720},
    {custom_key::FeedOffset_360, &RASTER_Driver::m_feed_offset_360},
    {custom_key::FeedOffset_720, &RASTER_Driver::m_feed_offset_720},
    {custom_key::InkDensity_360, &RASTER_Driver::m_ink_density_360},
    {custom_key::InkDensity_720, &RASTER_Driver::m_ink_density_720},
    {custom_key::PathDelayTime_360, &RASTER_Driver::m_path_delay_time_360},
    {custom_key::PathDelayTime_720, &RASTER_Driver::m_path_delay_time_720},
    {custom_key::PaperThick_360, &RASTER_Driver::m_paper_thick_360},
    {custom_key::PaperThick_720, &RASTER_Driver::m_paper_thick_720},
    {custom_key::VacuumIndex_360, &RASTER_Driver::m_vacuum_index_360},
    {custom_key::VacuumIndex_720, &RASTER_Driver::m_vacuum_index_720},
    {custom_key::PlatenGapMode_360, &RASTER_Driver::m_platen_gap_mode_360},
    {custom_key::PlatenGapMode_720, &RASTER_Driver::m_platen_gap_mode_720},
};

// A clone of a part of the given definition; null when the part is missing
// or cannot be copied.
template <class Part> std::unique_ptr<Part> clone_of(const ZT_Smart_Pointer<Part>& part) {
    // The clone is owned here until it is released into the own definition. Nothing leaks if a
    // later part is missing.
    return std::unique_ptr<Part>(part ? part->clone() : nullptr);
}

// Drive and folder of the host executable followed by "drv\". A host path
// that cannot be read or split within the drive and folder limits leaves
// the folder empty.
void build_print_module_folder() {
    // A reference into the shared raster state. Clearing it first makes every early return leave
    // the folder empty.
    WCHAR(&print_module_folder)[print_module_folder_capacity] = raster_state().print_module_folder;
    print_module_folder[0] = u'\0';
    WCHAR host_path[host_path_capacity] = {};
    // A result equal to the capacity means the path was truncated, so it is treated like a
    // failure.
    const DWORD length = GetModuleFileNameW(nullptr, host_path, host_path_capacity);
    if (length == 0 || length >= host_path_capacity)
        return;
    WCHAR drive[drive_capacity] = {};
    WCHAR folder[folder_capacity] = {};
    // A non-zero result, for example a drive or folder that does not fit its buffer, leaves the
    // folder empty.
    if (_wsplitpath_s(host_path, drive, drive_capacity, folder, folder_capacity, nullptr, 0,
                      nullptr, 0) != 0)
        return;
    std::u16string composed = std::u16string(drive) + folder;
    composed += print_module_subfolder;
    // The copy is cut at capacity - 1 characters, and the next line ends the string at the length
    // that was actually copied.
    composed.copy(print_module_folder, print_module_folder_capacity - 1);
    print_module_folder[std::min(composed.size(), print_module_folder_capacity - 1)] = u'\0';
}

} // namespace

// Each call builds a new plot output bound to the new handler. If building it fails, m_plotter_io
// stays null and an error is raised. Every exception, including these, is passed on through
// raise_raster_current_exception.
void RASTER_Driver::set_error_handler(ZT_Smart_Pointer<ZT_Error_Handler> handler) try {
    m_error_handler = handler;
    // An output bound to an earlier handler does not outlive it.
    m_plotter_io = nullptr;
    const ZT_Smart_Pointer<ZT_Std_Plotter_Class_Factory> factory(
        new ZT_Std_Plotter_Class_Factory());
    if (!factory)
        raise_raster_error(driver_error_memory, u"raster", u"pCF");
    // The created output is owned through m_plotter_io. A null result is reported as a memory
    // error.
    m_plotter_io.reset(factory->ZD_Create_Plotter_IO(m_error_handler));
    if (!m_plotter_io)
        raise_raster_error(driver_error_memory, u"raster", u"m_plotter_io");
} catch (...) {
    raise_raster_current_exception(u"RASTER_Driver::set_error_handler");
}

void RASTER_Driver::set_plotter_definition(ZT_Plotter_Definition* definition) try {
    // The previous definition is deleted before the replacement is made. If a later step raises,
    // the member keeps the new definition as far as it was filled.
    delete std::exchange(m_plotter_definition, nullptr);
    m_plotter_definition = create_own_definition(m_error_handler);
    if (!m_plotter_definition)
        raise_raster_error(driver_error_null_pointer, set_definition_name, u"raster");

    std::unique_ptr<ZT_Meta_Capabilities> meta;
    std::unique_ptr<ZT_Plotter_Capabilities> capabilities;
    std::unique_ptr<ZT_Plotter_Configuration> configuration;
    if (definition) {
        meta = clone_of(definition->get_meta_capabilities());
        capabilities = clone_of(definition->get_plotter_capabilities());
        configuration = clone_of(definition->get_plotter_configuration());
    }
    if (!meta || !capabilities || !configuration)
        raise_raster_error(driver_error_null_pointer, set_definition_name, u"raster");
    // Ownership passes only after all three parts have been cloned, so a failed clone releases
    // none of them.
    m_plotter_definition->set_meta_capabilities(meta.release());
    m_plotter_definition->set_plotter_capabilities(capabilities.release());
    m_plotter_definition->set_plotter_configuration(configuration.release());
    m_plotter_definition->set_shoebox(definition->get_shoebox().get());

    // The items are read from the own copy of the configuration, not from the definition passed
    // in.
    const ZT_Smart_Pointer<ZT_Plotter_Configuration> own_configuration =
        m_plotter_definition->get_plotter_configuration();
    const ZT_Smart_Pointer<ZT_Custom_Configurations> items =
        own_configuration ? own_configuration->get_custom_configuration() : nullptr;
    // A missing configuration passes null, so every item counts as absent.
    read_custom_items(items.get());

    // The folder is rebuilt from the host path on each new definition.
    build_print_module_folder();
    // This runs only when set_error_handler has already created the output. Before that the output
    // does not receive the definition.
    if (m_plotter_io)
        m_plotter_io->set_plotter_definition(m_plotter_definition);
    spd_initialize_palette();
} catch (...) {
    raise_raster_current_exception(set_definition_name);
}

void RASTER_Driver::read_custom_items(const ZT_Custom_Configurations* items) {
    // Item value or 0, ORed with opaque: 0x00123456 becomes 0xFF123456 (as a signed value).
    m_background_color = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(
            long_item(items, custom_key::RASTER_RGB_Back_Color).value_or(0)) |
        opaque);
    // The substitution is read first. The loop then stores only the long items that exist, so
    // missing ones keep their earlier values.
    read_substitution(items);
    for (const auto& [key, field] : long_item_fields)
        if (const auto value = long_item(items, key))
            this->*field = *value;
}

void RASTER_Driver::read_substitution(const ZT_Custom_Configurations* items) {
    // Reset on every read, so rows from an earlier definition do not stay switched on. The compare
    // and swap colours are not cleared here.
    m_change_color = boolean_item(items, custom_key::RASTER_ChangeColor).value_or(false) ? 1 : 0;
    m_draw2black = 0;
    m_convert_color = {};
    if (m_change_color != 0) {
        m_draw2black = boolean_item(items, custom_key::RASTER_Draw2Black).value_or(false) ? 1 : 0;
        // With Draw2Black set, the rows are not read and all stay off.
        if (m_draw2black == 0) {
            for (int row = 0; row < substitution_rows; ++row) {
                const Substitution_Row_Keys& keys = substitution_row_keys[row];
                const auto convert = boolean_item(items, keys.convert);
                // A missing convert item leaves the row off and its colours as they were.
                if (!convert)
                    continue;
                // A row is on only when convert is true and both compare and swap exist. Colours
                // that are present are stored even when convert is false.
                std::int32_t on = *convert ? 1 : 0;
                if (const auto compare = long_item(items, keys.compare))
                    m_compare_color[row] = item_color_bytes(*compare);
                else
                    on = 0;
                if (const auto swap = long_item(items, keys.swap))
                    m_swap_color[row] = item_color_bytes(*swap == white_item_value ? 0 : *swap);
                else
                    on = 0;
                m_convert_color[row] = on;
            }
        }
    }
    // For example, ChangeColor true with Draw2Black false and no compare items leaves every row
    // off, so m_change_color returns to 0.
    const bool any_row = m_convert_color[0] || m_convert_color[1] || m_convert_color[2];
    if (m_draw2black == 0 && !any_row)
        m_change_color = 0;
}

ZT_Plotter_Definition* RASTER_Driver::get_plotter_definition() try {
    // Each call makes a new definition with create_own_definition. m_plotter_definition is not
    // returned.
    ZT_Plotter_Definition* definition = create_own_definition(m_error_handler);
    if (!definition)
        raise_raster_error(driver_error_null_pointer, get_definition_name, u"raster");
    return definition;
} catch (...) {
    raise_raster_current_exception(get_definition_name);
}
