/*
 * Routes the framework's device output for one plot. Plot_Output checks every target before
 * anything is written, then installs a Provider as the framework's sink provider, and restores the
 * previous provider when it dies. The host calls start_page before the device opens a page's
 * output, then keep_page or drop_page. Between those calls, open_sink gives the page's target a
 * sink for standard output, for an open device port, or for a staged file, and passes any other
 * name to the previous provider. Every sink records the page's start and its first short write in
 * strings the Provider reserves once, which the host reads through page_start and write_failure.
 */
#include "plot_output.h"

#include "driver_session.h"
#include "file_kind.h"
#include "held_port.h"
#include "host_error.h"
#include "joined_pwg_stream.h"
#include "noting_sink.h"
#include "staged_file.h"
#include "win32/error_text.h"
#include "win32/utf8.h"

#include "odrin/plotter_io.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace plothost {

namespace {

namespace fs = std::filesystem;

ZT_String windows_path(const std::string& host_path) {
    return ZT_String(win32::utf8_to_utf16(host_path));
}

// Page files sit beside the named file: "out/plot.pwg" with number 2 gives "out/plot-2.pwg", and
// "plot" with no extension gives "plot-2".
std::string numbered_file(const std::string& path, std::size_t number) {
    const fs::path file(path);
    return (file.parent_path() /
            (file.stem().string() + "-" + std::to_string(number) + file.extension().string()))
        .string();
}

// Errors are not reported. A missing path gives not_found, and any other failure gives
// file_type::none, which every caller here treats as something other than a regular file.
fs::file_type type_of(const std::string& path) {
    std::error_code error;
    return fs::status(path, error).type();
}

// Room reserved in the failure text; a longer reason is cut to the string's capacity.
constexpr std::size_t write_failure_capacity = 255;

// The reasons, made where a write fell short; empty if there is no memory
// for the text.
std::string last_reason() noexcept {
    try {
        return win32::last_error_reason();
    } catch (...) {
        return {};
    }
}

std::string errno_text_of(int errno_value) noexcept {
    try {
        return errno_reason(errno_value);
    } catch (...) {
        return {};
    }
}

// A port that does not exist yet is created as a file.
bool names_a_file(const std::string& path) {
    const fs::file_type type = type_of(path);
    return type == fs::file_type::not_found || type == fs::file_type::regular;
}

// The system's reason for the page's first write that fell short, kept
// for the host's report; room for it is reserved, so noting never
// allocates.
void note_write_failure(std::string& failure, const std::string& reason) noexcept {
    // Only the first failure is kept. Assigning at most capacity() characters keeps the string
    // inside its reserved buffer, so the Provider must reserve it before any page is written.
    if (failure.empty())
        failure.assign(reason, 0, std::min(reason.size(), failure.capacity()));
}

// Sends a page to its staged file, which it shares with the Provider; the Provider later keeps or
// discards that file. A short write notes the reason and returns only the bytes taken, so the
// device sees the shortfall.
class Staged_Sink final : public Noting_Sink {
  public:
    Staged_Sink(std::shared_ptr<Staged_File> file, std::string& start,
                std::string& failure) noexcept
        : Noting_Sink(start), m_file(std::move(file)), m_failure(failure) {}

  private:
    std::int32_t put(const void* bytes, std::int32_t count) noexcept override {
        const auto taken =
            static_cast<std::int32_t>(m_file->write(bytes, static_cast<std::size_t>(count)));
        if (taken < count)
            note_write_failure(m_failure, last_reason());
        return taken;
    }

    std::shared_ptr<Staged_File> m_file;
    std::string& m_failure;
};

// Writes to the plot's device port, which outlives it.
class Device_Sink final : public Noting_Sink {
  public:
    Device_Sink(int device, std::string& start, std::string& failure) noexcept
        : Noting_Sink(start), m_device(device), m_failure(failure) {}

  private:
    std::int32_t put(const void* bytes, std::int32_t count) noexcept override {
        // Anything less than the whole count is a failure, and errno is read right away for its
        // reason.
        const auto done =
            static_cast<std::int32_t>(write_all(m_device, bytes, static_cast<std::size_t>(count)));
        if (done < count)
            note_write_failure(m_failure, errno_text_of(errno));
        return done;
    }

    int m_device;
    std::string& m_failure;
};

// An output file is a regular file or is made as one.
void check_names_a_file(const std::string& file) {
    const fs::file_type type = type_of(file);
    if (type != fs::file_type::not_found && type != fs::file_type::regular)
        throw File_Error(file, "cannot write it",
                         std::string("it is ") + file_kind(type) +
                             ", not a regular file (--port writes to a device)");
}

// Every file that will receive pages can be staged: the plot is refused
// before its first page otherwise. The files of several pages are made
// beside the output name, which must name a file all the same.
void check_output_files(const Output_Target& target, std::size_t pages) {
    // With several pages, only the derived names receive bytes, so the named path itself is
    // checked separately; a folder or device there would otherwise go unnoticed.
    if (target.kind == Output_Target::Kind::file && pages > 1)
        check_names_a_file(target.path);
    for (std::size_t i = 0; i < pages; ++i) {
        const std::string file = page_output(target, i, pages).file;
        if (target.kind == Output_Target::Kind::file)
            check_names_a_file(file);
        // Making a staged file beside each page's file shows that its folder takes a new file; the
        // returned staged file is not kept. For a port that names a file, every page maps to the
        // port path, so the check repeats for that path.
        Staged_File::create_or_fail(file, false);
    }
}

// The driver makes its spool in the folder: it must be a folder that can
// take a new file.
void check_spool_folder(const std::string& folder) {
    // An empty folder means the current one. Making a file inside a folder needs search permission
    // as well as write permission.
    const std::string path = folder.empty() ? "." : folder;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error)
        throw File_Error(path, "cannot keep the copies spool there", error.message());
    if (!fs::is_directory(status))
        throw File_Error(path, "cannot keep the copies spool there", errno_reason(ENOTDIR));
    if (::access(path.c_str(), W_OK | X_OK) != 0)
        throw File_Error(path, "cannot keep the copies spool there", errno_reason(errno));
}

// Writer for the joined stream: returns true only when every byte reached standard output.
bool put_on_standard_output(void*, const unsigned char* bytes, std::size_t count) {
    return write_standard_output(bytes, count) == count;
}

// Writes a page's streams to standard output, joined to the plot's one.
class Standard_Output_Sink final : public Noting_Sink {
  public:
    Standard_Output_Sink(Joined_Pwg_Stream& stream, std::string& start,
                         std::string& failure) noexcept
        : Noting_Sink(start), m_stream(stream), m_failure(failure) {}
    // What this page's data held back passes; a failure to write it fails
    // no page, as no reader can take those bytes for a page.
    ~Standard_Output_Sink() override { m_stream.end_of_writer(); }
    Standard_Output_Sink(const Standard_Output_Sink&) = delete;
    Standard_Output_Sink& operator=(const Standard_Output_Sink&) = delete;

  private:
    // A failed write is reported to the device as no bytes taken.
    std::int32_t put(const void* bytes, std::int32_t count) noexcept override {
        if (m_stream.write(static_cast<const unsigned char*>(bytes),
                           static_cast<std::size_t>(count)))
            return count;
        note_write_failure(m_failure, errno_text_of(errno));
        return 0;
    }

    Joined_Pwg_Stream& m_stream;
    std::string& m_failure;
};

} // namespace

// For a port, file is the port's host path and output_name holds at most a folder. The spool
// folder gets a trailing backslash when it lacks a separator, so it names no file part; start_page
// relies on that to choose the port name.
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

// The Provider's page state is reset by start_page. Its plot-wide state lasts across all pages:
// the held port, the joined standard-output stream, and whether a kept page is already in the port
// file.
class Plot_Output::Provider final : public ZT_Sink_Provider {
  public:
    Provider(ZT_Sink_Provider& others, const Output_Target& target) : m_others(others) {
        m_standard_output = target.is_standard_output();
        m_port_file = target.kind == Output_Target::Kind::port && !m_standard_output &&
                      names_a_file(target.path);
        // The second argument to Held_Port is true only when the port path is neither a regular
        // file nor missing.
        if (target.kind == Output_Target::Kind::port && !m_standard_output)
            m_port.emplace(target.path, !m_port_file);
        if (is_device())
            m_broken_pipe.emplace();
        m_start.reserve(pwg_stream_start_bytes);
        // Both strings are filled from noexcept writes, so their room is reserved here once for
        // the whole plot.
        m_write_failure.reserve(write_failure_capacity);
    }

    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;

    std::unique_ptr<ZT_Byte_Sink> open_sink(const ZT_String& target, bool append) override {
        // Only the name chosen by start_page is served here, so start_page must come before the
        // device opens the page's output.
        if (target != m_page_target)
            return m_others.open_sink(target, append);
        m_opened = true;
        if (m_standard_output)
            return std::make_unique<Standard_Output_Sink>(m_joined_output, m_start,
                                                          m_write_failure);
        if (m_port && m_port->device() >= 0)
            return std::make_unique<Device_Sink>(m_port->device(), m_start, m_write_failure);
        // A port file is overwritten by the plot's first kept page and appended to after that; an
        // output file follows the device's own append flag. When a staged file cannot be made, the
        // refusal becomes the write failure and the device gets no sink.
        std::string refusal;
        m_staged =
            Staged_File::create(m_page_file, m_port_file ? m_port_holds_pages : append, refusal);
        if (!m_staged) {
            note_write_failure(m_write_failure, refusal);
            return nullptr;
        }
        return std::make_unique<Staged_Sink>(m_staged, m_start, m_write_failure);
    }

    bool is_device() const noexcept {
        return (m_port && m_port->device() >= 0) || m_standard_output;
    }

    void start_page(const Page_Output& page) {
        // Any staged file that the previous page neither kept nor dropped is discarded first. A
        // file target's output name has a file part and is matched directly; a port's output name
        // has none, so the port name is matched.
        drop_page();
        m_page_target =
            zd_path_has_file_part(page.output_name.view()) ? page.output_name : page.port_name;
        m_page_file = page.file;
        m_start.clear();
        m_write_failure.clear();
        m_opened = false;
    }

    void keep_page() {
        // Moving the staged file out means a second keep_page, or a drop_page after it, touches
        // nothing.
        const std::shared_ptr<Staged_File> staged = std::move(m_staged);
        if (staged && m_start.empty()) {
            // A page that sent nothing makes no file and leaves a port file as it was.
            staged->discard();
            return;
        }
        if (staged && !staged->keep())
            throw Host_Error("cannot put the page in place at " + m_page_file + ": " +
                             staged->failure() + "; it is as it was");
        // Only a page kept through a staged file counts. Pages sent to a device or to standard
        // output leave this flag unchanged.
        m_port_holds_pages = m_port_holds_pages || staged != nullptr;
    }

    void drop_page() noexcept {
        if (m_staged)
            m_staged->discard();
        m_staged.reset();
    }

    bool page_opened() const noexcept { return m_opened; }
    const std::string& page_start() const noexcept { return m_start; }
    const std::string& write_failure() const noexcept { return m_write_failure; }

  private:
    ZT_Sink_Provider& m_others;
    bool m_standard_output = false;
    bool m_port_file = false;
    bool m_port_holds_pages = false; // a page of this plot was kept in the port file
    std::optional<Held_Port> m_port;
    Joined_Pwg_Stream m_joined_output{&put_on_standard_output, nullptr};
    std::optional<Broken_Pipe_Fails_Writes> m_broken_pipe;
    ZT_String m_page_target;
    std::string m_page_file;
    std::shared_ptr<Staged_File> m_staged;
    std::string m_start;
    std::string m_write_failure;
    bool m_opened = false;
};

// A port path that names a file is checked like an output file, since its pages are staged beside
// it. Every check runs before the Provider is made, so a refused plot neither holds the port nor
// replaces the framework's provider.
Plot_Output::Plot_Output(const Output_Target& target, std::size_t pages, bool spools)
    : m_previous(zd_sink_provider()) {
    if (target.kind == Output_Target::Kind::file ||
        (!target.is_standard_output() && names_a_file(target.path)))
        check_output_files(target, pages);
    if (target.is_standard_output())
        check_standard_output_takes("the pages");
    if (target.kind == Output_Target::Kind::port && spools)
        check_spool_folder(target.spool_folder);
    m_provider = std::make_unique<Provider>(m_previous, target);
    zd_set_sink_provider(m_provider.get());
}

Plot_Output::~Plot_Output() {
    // The restore happens in the destructor body, before m_provider is destroyed, so the framework
    // never points at a freed provider.
    zd_set_sink_provider(&m_previous);
}

bool Plot_Output::is_device() const noexcept {
    return m_provider->is_device();
}

void Plot_Output::start_page(const Page_Output& page) {
    m_provider->start_page(page);
}

void Plot_Output::keep_page() {
    m_provider->keep_page();
}

void Plot_Output::drop_page() noexcept {
    m_provider->drop_page();
}

bool Plot_Output::page_opened() const noexcept {
    return m_provider->page_opened();
}

const std::string& Plot_Output::page_start() const noexcept {
    return m_provider->page_start();
}

const std::string& Plot_Output::write_failure() const noexcept {
    return m_provider->write_failure();
}

} // namespace plothost
