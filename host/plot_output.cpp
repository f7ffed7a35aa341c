#include "plot_output.h"

#include "win32/utf8.h"

#include <windows.h>

#include <filesystem>

namespace plothost {

namespace {

namespace fs = std::filesystem;

ZT_String windows_path(const std::string& host_path) {
    return ZT_String(win32::utf8_to_utf16(host_path));
}

std::string numbered_file(const std::string& path, std::size_t number) {
    const fs::path file(path);
    return (file.parent_path() /
            (file.stem().string() + "-" + std::to_string(number) + file.extension().string()))
        .string();
}

// Writes to a device node opened as it is.
class Device_Sink final : public ZT_Byte_Sink {
  public:
    explicit Device_Sink(HANDLE device) noexcept : m_device(device) {}
    ~Device_Sink() override { CloseHandle(m_device); }
    Device_Sink(const Device_Sink&) = delete;
    Device_Sink& operator=(const Device_Sink&) = delete;

    std::int32_t write(const void* bytes, std::int32_t count) noexcept override {
        DWORD written = 0;
        if (count <= 0 || !WriteFile(m_device, bytes, static_cast<DWORD>(count), &written, nullptr))
            return 0;
        return static_cast<std::int32_t>(written);
    }

  private:
    HANDLE m_device;
};

// A port that does not exist yet is created as a file.
bool names_a_file(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return !fs::exists(status) || fs::is_regular_file(status);
}

} // namespace

Page_Output page_output(const Output_Target& target, std::size_t index, std::size_t pages) {
    Page_Output output;
    if (target.kind == Output_Target::Kind::file) {
        output.file = pages == 1 ? target.path : numbered_file(target.path, index + 1);
        output.output_name = windows_path(output.file);
        return output;
    }
    output.file = target.path;
    output.port_name = windows_path(target.path);
    if (!target.spool_folder.empty()) {
        output.output_name = windows_path(target.spool_folder);
        if (output.output_name.view().back() != u'\\' && output.output_name.view().back() != u'/')
            output.output_name += u'\\';
    }
    return output;
}

class Port_Stream::Provider final : public ZT_Sink_Provider {
  public:
    Provider(ZT_Sink_Provider& files, ZT_String port, bool is_file)
        : m_files(files), m_port(std::move(port)), m_is_file(is_file) {}

    std::unique_ptr<ZT_Byte_Sink> open_sink(const ZT_String& target, bool append) override {
        if (target != m_port)
            return m_files.open_sink(target, append);
        if (m_is_file) {
            std::unique_ptr<ZT_Byte_Sink> sink = m_files.open_sink(target, m_opened);
            m_opened = m_opened || sink != nullptr;
            return sink;
        }
        const HANDLE device = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (device == INVALID_HANDLE_VALUE)
            return nullptr;
        return std::make_unique<Device_Sink>(device);
    }

  private:
    ZT_Sink_Provider& m_files;
    ZT_String m_port;
    bool m_is_file;
    bool m_opened = false; // the plot's first open of the port is done
};

Port_Stream::Port_Stream(const Output_Target& target)
    : m_is_file(names_a_file(target.path)), m_previous(zd_sink_provider()),
      m_provider(std::make_unique<Provider>(m_previous, windows_path(target.path), m_is_file)) {
    zd_set_sink_provider(m_provider.get());
}

Port_Stream::~Port_Stream() {
    zd_set_sink_provider(&m_previous);
}

} // namespace plothost
