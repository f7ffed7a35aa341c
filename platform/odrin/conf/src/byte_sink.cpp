// The sink provider of the process; by default, files through Win32.
#include "odrin/byte_sink.h"

#include "win32/file.h"

#include <atomic>

namespace {

// Owns one Win32 file handle and closes it when destroyed; copying is deleted so the handle is
// closed exactly once.
class File_Sink final : public ZT_Byte_Sink {
  public:
    explicit File_Sink(HANDLE file) noexcept : m_file(file) {}
    ~File_Sink() override { CloseHandle(m_file); }
    File_Sink(const File_Sink&) = delete;
    File_Sink& operator=(const File_Sink&) = delete;

    // A failed WriteFile reports 0, so a caller can't tell a failure from an empty write.
    std::int32_t write(const void* bytes, std::int32_t count) noexcept override {
        if (count <= 0)
            return 0;
        DWORD written = 0;
        if (!WriteFile(m_file, bytes, static_cast<DWORD>(count), &written, nullptr))
            return 0;
        return static_cast<std::int32_t>(written);
    }

  private:
    HANDLE m_file;
};

class File_Sink_Provider final : public ZT_Sink_Provider {
  public:
    std::unique_ptr<ZT_Byte_Sink> open_sink(const ZT_String& target, bool append) override {
        // Append uses OPEN_ALWAYS, which creates a missing file and keeps an existing one;
        // otherwise CREATE_ALWAYS truncates. FILE_SHARE_READ lets others read the file while it is
        // written.
        HANDLE file =
            CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                        append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return nullptr;
        // The sink is made before the seek so that, when the seek fails, its destructor closes the
        // handle.
        auto sink = std::make_unique<File_Sink>(file);
        if (append && SetFilePointer(file, 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER)
            return nullptr;
        return sink;
    }
};

File_Sink_Provider g_file_provider;
// Atomic, so a provider swapped on one thread is read whole on another; the provider isn't owned
// and must outlive its use.
std::atomic<ZT_Sink_Provider*> g_provider{&g_file_provider};

} // namespace

ZT_Byte_Sink::~ZT_Byte_Sink() = default;
ZT_Sink_Provider::~ZT_Sink_Provider() = default;

ZT_Sink_Provider& zd_sink_provider() noexcept {
    return *g_provider.load();
}

void zd_set_sink_provider(ZT_Sink_Provider* provider) noexcept {
    // Null restores the file provider, so zd_sink_provider never dereferences null.
    g_provider.store(provider ? provider : &g_file_provider);
}
