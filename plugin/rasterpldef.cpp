/*
 * Builds the driver's plotter definition in one pass of its constructor and answers the
 * framework's later queries from what it installed. The constructor makes its own class factory
 * first, then installs meta capabilities, empty plotter capabilities, an empty configuration and
 * the shoebox, in that order. The meta capabilities combine the module's path, its version
 * resource, a maker line and the first node of the description file found beside the module.
 */
#include "rasterpldef.h"

#include "created_part.h"
#include "driver_error.h"
#include "framework_buffer.h"
#include "mfcdll1_app.h"
#include "rasterplcaps.h"
#include "rasterplcf.h"

#include "custom_settings_dialog.h"
#include "driver_help.h"

#include "ocreg/language.h"
#include "odrin/palette.h"
#include "odrin/rethrow_guard.h"
#include "odrmdl/compound_string.h"
#include "odrmdl/md_object.h"

#include <afxwin.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr Driver_Error_Source errors{u"$Workfile: rasterpldef $ $Revision: 24 $"};
constexpr const WCHAR* file_function = u"rasterpldef";
constexpr const WCHAR* init_meta_caps_name = u"ZT_RASTER_Plotter_Definition::initMetaCaps";

constexpr WCHAR driver_version[] = u"1.00";
constexpr WCHAR maker_name[] = u"VELKO";
constexpr UINT maker_line_format_id = 2;
constexpr int maker_line_capacity = 4096;

constexpr DWORD first_path_capacity = 64;

// The description file lies in the language folder and is a plot model.
constexpr WCHAR description_extension[] = u".DRC";
constexpr WCHAR description_root[] = u"\\DPIA_directory";
constexpr WCHAR description_separator[] = u"\\";

// Indices of the framework's numbered properties the driver sets.
constexpr std::int32_t meta_numeric_property = 0;
constexpr std::int32_t family_numeric_property = 0;
constexpr std::int32_t model_first_numeric_properties[] = {0, 1};
constexpr std::int32_t model_text_properties[] = {0, 1, 2, 3, 4, 5};
constexpr std::int32_t model_boolean_property = 0;
constexpr std::int32_t model_last_numeric_property = 2;
constexpr std::int32_t model_feature_group = 5;
constexpr std::int32_t model_features[] = {3, 4, 7, 8};

// " - by VELKO" from the format " - by %s" of the resource library; empty
// when the string is missing or is not a format of exactly one text.
ZT_String maker_line() {
    WCHAR format[maker_line_capacity] = {};
    if (LoadStringW(get_resource_instance(), maker_line_format_id, format, maker_line_capacity) <=
        0)
        return {};
    // The format must hold exactly one %s, since swprintf_s below gets only the maker name; %% is
    // allowed and any other conversion empties the line. Example: " - by %s" counts one and
    // passes, while "%d by %s" stops at the d.
    int text_conversions = 0;
    for (const WCHAR* c = format; *c != u'\0'; ++c) {
        if (*c != u'%')
            continue;
        // After a trailing % this points at the terminator, which is neither s nor %, so the scan
        // returns before reading past it.
        ++c;
        if (*c == u's')
            ++text_conversions;
        else if (*c != u'%')
            return {};
    }
    if (text_conversions != 1)
        return {};
    WCHAR line[maker_line_capacity] = {};
    if (swprintf_s(line, maker_line_capacity, format, maker_name) < 0)
        return {};
    return ZT_String(line);
}

// "<platform>,<major>,<minor>" of the running system.
ZT_String operating_system_text() {
    // The structure size must be set before the call; the three fields are printed as decimal
    // numbers separated by commas.
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    GetVersionExW(&version);
    WCHAR text[64] = {};
    swprintf_s(text, std::size(text), u"%d,%d,%d", static_cast<int>(version.dwPlatformId),
               static_cast<int>(version.dwMajorVersion), static_cast<int>(version.dwMinorVersion));
    return ZT_String(text);
}

// <drive><directory><language>\<file name>.DRC of the driver path; empty
// when the path cannot be split or the result does not fit MAX_PATH.
std::u16string description_file_path(const ZT_String& driver_path) {
    // A drive, directory or name longer than its buffer makes the split fail, and the path comes
    // back empty.
    WCHAR drive[3] = {};
    WCHAR directory[256] = {};
    WCHAR file_name[256] = {};
    if (_wsplitpath_s(driver_path.c_str(), drive, std::size(drive), directory, std::size(directory),
                      file_name, std::size(file_name), nullptr, 0) != 0)
        return {};
    // Example: a module at C:\drv\raster.dll with language folder L gives C:\drv\L\raster.DRC; the
    // module's own extension is dropped.
    const std::u16string language_directory =
        std::u16string(directory) + GetLanguage() + description_separator;
    WCHAR path[MAX_PATH] = {};
    if (_wmakepath_s(path, MAX_PATH, drive, language_directory.c_str(), file_name,
                     description_extension) != 0)
        return {};
    return path;
}

bool can_open_for_reading(const std::u16string& path) {
    if (path.empty())
        return false;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

// The text of a description property, always terminated (empty for a
// property of size 0 or one that is missing).
Framework_Buffer<WCHAR> read_description_text(const MD_Object& reader, const std::u16string& key) {
    // The size is in bytes and two make one character, so an odd last byte is dropped. Example:
    // size 10 gives 5 characters in a buffer of 6; GetProperty gets only 10 bytes and never
    // overwrites the terminator in slot 5. A size of zero or less gives a buffer holding only the
    // terminator.
    const int size = reader.getPropertySize(key.c_str(), md_single_value);
    const int characters = size > 0 ? size / 2 : 0;
    Framework_Buffer<WCHAR> text = allocate_framework_buffer<WCHAR>(characters + 1);
    if (!text)
        errors.raise(driver_error_driver_init, init_meta_caps_name, u"descriptor");
    text[characters] = u'\0';
    reader.GetProperty(key.c_str(), text.get(), characters * 2, md_single_value);
    return text;
}

struct Compound_Text {
    ZT_String first;
    ZT_String second;
};

// Splits one compound text into two strings; the first part goes to the family and the second to
// the model. A text that does not split is an initialisation error.
Compound_Text split_description_text(const WCHAR* text) {
    Compound_Text parts;
    if (!extract_compound_str_ex(text, parts.first, parts.second))
        errors.raise(driver_error_driver_init, init_meta_caps_name, u"descriptor");
    return parts;
}

// Hands a new object to a setter that takes ownership; held meanwhile so
// that nothing is lost if the setter throws.
template <class Object, class Setter> void hand_over(Object* object, Setter&& set) {
    const ZT_Smart_Pointer<Object> held(object);
    set(held.get());
}

} // namespace

ZT_RASTER_Plotter_Definition::ZT_RASTER_Plotter_Definition(
    ZT_Smart_Pointer<ZT_Error_Handler> error_handler) try
    : ZT_Std_Plotter_Definition(error_handler) {
    // initMetaCaps, initPlotterConfig and initShoebox create their objects through m_cf, so it
    // must exist before them.
    m_cf.reset(new ZT_RASTER_Plotter_Class_Factory());
    if (!m_cf)
        errors.raise(driver_error_memory, file_function, u"m_cf");
    initMetaCaps();
    initPlotterCaps();
    initPlotterConfig();
    initShoebox();
    error_handler.reset();
} catch (...) {
    // Every exception from the base constructor or the four steps leaves as one
    // driver-initialisation record naming this file.
    errors.raise_current_exception(driver_error_driver_init, file_function);
}

ZT_RASTER_Plotter_Definition::~ZT_RASTER_Plotter_Definition() = default;

void ZT_RASTER_Plotter_Definition::initMetaCaps() {
    // Everything made here is deleted on every path; only the meta
    // capabilities, installed at the end, stay.
    std::unique_ptr<ZT_Meta_Capabilities> meta(m_cf->ZD_Create_Meta_Capabilities());
    std::unique_ptr<ZT_Model> model(m_cf->ZD_Create_Model());
    std::unique_ptr<ZT_Family> family(m_cf->ZD_Create_Family());
    // All three are checked together; whichever were made are deleted by their unique_ptr when the
    // error is raised.
    if (!meta || !model || !family)
        errors.raise(driver_error_memory, init_meta_caps_name, u"pmeta_pmodel_pfamily");

    meta->set_version(ZT_String(driver_version));
    meta->properties().set_numeric_property(meta_numeric_property, 0);

    ZT_String driver_path;
    // A path that cannot be read or reads as empty stops initialisation, since both the locale and
    // the description file are found from it.
    if (!get_driver_path(driver_path) || driver_path.is_empty())
        errors.raise(driver_error_driver_init, init_meta_caps_name, u"driverPathName");
    meta->set_driver_path(driver_path);
    meta->set_description(maker_line());

    family->properties().set_numeric_property(family_numeric_property, 0);

    for (const std::int32_t index : model_first_numeric_properties)
        model->properties().set_numeric_property(index, 0);
    for (const std::int32_t index : model_text_properties)
        model->properties().set_text_property(index, ZT_String());
    model->set_os_text(operating_system_text());
    ZT_String locale;
    // The locale is the module's version-resource translation list; a module without one stops
    // initialisation.
    if (!get_driver_locale(driver_path, locale))
        errors.raise(driver_error_driver_init, init_meta_caps_name, u"driverlocale");
    model->set_locale(locale);
    model->properties().set_boolean_property(model_boolean_property, true);
    model->properties().set_numeric_property(model_last_numeric_property, 0);
    for (const std::int32_t feature : model_features)
        model->enable_feature(model_feature_group, feature);

    const std::u16string description_path = description_file_path(driver_path);
    if (!can_open_for_reading(description_path))
        errors.raise(driver_error_driver_init, init_meta_caps_name, u"DRC File");

    // The reader reports through the definition's own error handler; the guard adds this method's
    // name to a load failure.
    MD_Object reader(get_error_handler());
    zd_rethrow_guard_pointer(init_meta_caps_name, [&] {
        reader.load(description_path.c_str(), md_file_type_description, description_separator);
    });
    const std::unique_ptr<MD_Iterator> iterator(
        reader.newIterator(description_root, md_iterate_all));
    if (!iterator)
        errors.raise(driver_error_memory, file_function, u"pIter");

    // Only the first node describes the plotter.
    int node_type = 0;
    // nextNode sets node_type; a null name means an empty description, and a property node has no
    // descriptor or info beneath it, so both stop here. The node's keys are then read under root,
    // separator, name, separator.
    const WCHAR* node_name = iterator->nextNode(node_type);
    if (node_name == nullptr || node_type == md_node_property)
        errors.raise(driver_error_driver_init, init_meta_caps_name, u"node_name");
    const std::u16string node_path = std::u16string(description_root) + description_separator +
                                     node_name + description_separator;

    const Framework_Buffer<WCHAR> descriptor =
        read_description_text(reader, node_path + u"descriptor");
    const Framework_Buffer<WCHAR> info = read_description_text(reader, node_path + u"info");
    const Compound_Text descriptor_parts = split_description_text(descriptor.get());
    const Compound_Text info_parts = split_description_text(info.get());

    family->set_descriptor(descriptor_parts.first);
    model->set_descriptor(descriptor_parts.second);
    family->set_info(info_parts.first);
    model->set_info(info_parts.second);

    // Family and model are attached before the handover; release stops meta's unique_ptr from
    // deleting it, and hand_over holds it until set_meta_capabilities returns.
    meta->set_family(family.get());
    meta->set_model(model.get());
    hand_over(meta.release(), [this](ZT_Meta_Capabilities* held) { set_meta_capabilities(held); });
}

void ZT_RASTER_Plotter_Definition::initPlotterCaps() {
    // The template argument makes the held pointer the base capabilities type the setter takes;
    // these capabilities are made directly, as the factory would make them.
    hand_over<ZT_Plotter_Capabilities>(
        new ZT_RASTER_Plotter_Capabilities(),
        [this](ZT_Plotter_Capabilities* held) { set_plotter_capabilities(held); });
}

void ZT_RASTER_Plotter_Definition::initPlotterConfig() {
    if (!m_cf)
        errors.raise(driver_error_memory, file_function, u"pCF");
    // The factory ignores the three names, so empty ones are passed.
    ZT_Plotter_Configuration* configuration = m_cf->ZD_Create_Plotter_Configuration(u"", u"", u"");
    if (!configuration)
        errors.raise(driver_error_memory, file_function, u"plotter_config");
    hand_over(configuration,
              [this](ZT_Plotter_Configuration* held) { set_plotter_configuration(held); });
}

// The host part of the shoebox starts with "c:\". Without the two objects
// the definition could not carry a plot's output: that is an error record.
void ZT_RASTER_Plotter_Definition::initShoebox() {
    // The drafton shoebox is made first and attached to the shoebox, and only the shoebox is
    // installed in the definition; a failed creation raises through take_created with the part's
    // name.
    const auto drafton = take_created(m_cf->ZD_Create_Drafton_Shoebox(u"c:\\"), errors,
                                      file_function, u"pDraftonShoebox");
    const auto shoebox =
        take_created(m_cf->ZD_Create_Shoebox(), errors, file_function, u"pShoebox");
    shoebox->set_drafton_shoebox(drafton.get());
    ZT_Std_Plotter_Definition::set_shoebox(shoebox.get());
}

bool ZT_RASTER_Plotter_Definition::get_driver_path(ZT_String& path) const {
    // Cleared first, so a false return leaves the path empty.
    path = ZT_String();
    // The module state switch makes AfxGetInstanceHandle give this module's handle rather than the
    // host's.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    const HINSTANCE module = AfxGetInstanceHandle();
    if (module == nullptr)
        errors.raise(driver_error_memory, file_function, u"procmodule");

    // A length that leaves no room to spare may be a cut path: read again
    // with twice the room.
    Framework_Buffer<WCHAR> buffer;
    for (DWORD capacity = first_path_capacity;; capacity *= 2) {
        buffer.reset();
        buffer = allocate_framework_buffer<WCHAR>(capacity);
        if (!buffer)
            errors.raise(driver_error_memory, file_function, u"buffer");
        const DWORD length = GetModuleFileNameW(module, buffer.get(), capacity);
        if (length == 0)
            return false;
        // GetModuleFileNameW returns the capacity when it cuts the path, so one spare character
        // beyond the terminator is required. Example: with 64, a length of 40 is taken, while 63
        // or 64 leads to a retry with 128; a length of 0 means the call failed.
        if (length + 1 < capacity) {
            path = ZT_String(buffer.get(), length);
            return true;
        }
    }
}

bool ZT_RASTER_Plotter_Definition::get_driver_locale(const ZT_String& module_path,
                                                     ZT_String& locale) {
    DWORD handle = 0;
    // Reads the whole version resource of the module file; no resource, a failed allocation or a
    // failed read gives false.
    const DWORD size = GetFileVersionInfoSizeW(module_path.c_str(), &handle);
    if (size == 0)
        return false;
    const Framework_Buffer<std::uint8_t> record = allocate_framework_buffer<std::uint8_t>(size);
    if (!record || !GetFileVersionInfoW(module_path.c_str(), handle, size, record.get()))
        return false;
    void* translations = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(record.get(), u"\\VarFileInfo\\Translation", &translations, &length))
        return false;

    // Each entry: language in the low 16 bits, code page in the high 16.
    ZT_String text;
    // Entries are copied out with memcpy because the value may be unaligned; fewer than four
    // trailing bytes are ignored.
    const auto* entries = static_cast<const std::uint8_t*>(translations);
    for (UINT offset = 0; offset + sizeof(DWORD) <= length; offset += sizeof(DWORD)) {
        DWORD entry = 0;
        std::memcpy(&entry, entries + offset, sizeof entry);
        WCHAR hex[16] = {};
        // Each entry becomes one hex number, comma-separated after the first. Example: entries
        // 0x04B00409 and 0x04E40407 give "4B00409,4E40407"; an empty list gives an empty locale
        // and still returns true.
        swprintf_s(hex, std::size(hex), offset == 0 ? u"%X" : u",%X", static_cast<unsigned>(entry));
        text.append(hex);
    }
    locale = text;
    return true;
}

bool ZT_RASTER_Plotter_Definition::Custom_Config_UI_Available() {
    return true;
}

namespace {

// A window object over the framework's window; the window is handed back,
// never destroyed, however the scope ends.
class Borrowed_Window {
  public:
    // Attach lends the handle to the CWnd; Detach in the destructor takes it back, so the CWnd's
    // own destructor leaves the window alone.
    explicit Borrowed_Window(HWND window) { m_window.Attach(window); }
    Borrowed_Window(const Borrowed_Window&) = delete;
    Borrowed_Window& operator=(const Borrowed_Window&) = delete;
    ~Borrowed_Window() { m_window.Detach(); }

    CWnd* get() { return &m_window; }

  private:
    CWnd m_window;
};

// One more reference on an object for a scope, dropped without deleting.
class Held_Reference {
  public:
    explicit Held_Reference(const ZT_Counted* object) noexcept : m_object(object) {
        SPMP::add_reference(m_object);
    }
    Held_Reference(const Held_Reference&) = delete;
    Held_Reference& operator=(const Held_Reference&) = delete;
    ~Held_Reference() { SPMP::drop_reference(m_object); }

  private:
    const ZT_Counted* m_object;
};

} // namespace

// The reference held here outlasts the dialog's own, so that closing the
// dialog never deletes this definition.
bool ZT_RASTER_Plotter_Definition::CustomConfigure(HWND parent) try {
    // Switches MFC to this module's state before any window object is made, so the dialog finds
    // its resources in this module.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    Borrowed_Window parent_window(parent);
    const Held_Reference held(this);
    INT_PTR result = IDCANCEL;
    {
        // The dialog lives in its own block, so it and its pointer to this definition are gone
        // before the held reference drops; only IDOK gives true, and any other result of DoModal
        // gives false.
        CDlgCustomSettings dialog(ZT_Smart_Pointer<ZT_Plotter_Definition>(this),
                                  parent_window.get());
        result = dialog.DoModal();
    }
    return result == IDOK;
} catch (...) {
    errors.raise_current_exception(driver_error_driver_init,
                                   u"ZT_RASTER_Plotter_Definition::CustomConfigure");
}

bool ZT_RASTER_Plotter_Definition::get_driver_hints_helpfile(ZT_String& help_file,
                                                             ZT_String& topic) try {
    help_file = ZT_String(driver_help_file);
    topic = ZT_String(u"html/menu01");
    return true;
} catch (...) {
    errors.raise_current_exception(driver_error_driver_init,
                                   u"ZT_RASTER_Plotter_Definition::get_driver_hints_helpfile");
}

bool ZT_RASTER_Plotter_Definition::get_true_device_colors(
    ZT_Smart_Pointer<ZT_Palette> palette) const try {
    // Each link of the chain may be missing: no palette, no resolution-colour-memory capabilities,
    // no configuration or selection, or no entry for the selected index each give false without
    // touching the palette.
    if (!palette)
        return false;
    const ZT_Smart_Pointer<ZT_ResColorMem_Capabilities> modes = [this] {
        const ZT_Smart_Pointer<ZT_Plotter_Capabilities> capabilities = get_plotter_capabilities();
        return capabilities ? capabilities->get_res_color_mem_capabilities() : nullptr;
    }();
    if (!modes)
        return false;

    const ZT_Smart_Pointer<ZT_Plotter_Configuration> configuration = get_plotter_configuration();
    const ZT_Smart_Pointer<ZT_ResColorMem_Configuration> selection =
        configuration ? configuration->get_res_color_mem_configuration() : nullptr;
    if (!selection)
        return false;
    const ZT_ResColorMem_Entry* entry = modes->find_entry(selection->get_selected_entry());
    // Only a bitonal colour system is reported; every other one leaves the palette untouched and
    // gives false.
    if (entry == nullptr || entry->get_color_system() != ZT_Color_System_Bitonal)
        return false;
    // Black is the one colour a bitonal page holds exactly.
    return palette->set_entry(0, 0xFF000000u);
} catch (...) {
    errors.raise_current_exception(driver_error_driver_init,
                                   u"ZT_RASTER_Plotter_Definition::get_true_device_colors");
}
