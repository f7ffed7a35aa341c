// The stored plotter configuration that `plothost configure` edits and
// `plot` and `check` apply: read and checked to be one of this driver, and
// written back whole or not at all.
#pragma once

#include "driver_session.h"
#include "staged_file.h"

#include "odrin/stored_configuration.h"
#include "odrjson/json_document.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plothost {

// A configuration as its file holds it: the values and the document they
// were read from, whose text is kept for every value an edit leaves alone.
struct Configuration_File {
    ZT_Stored_Plotter_Configuration values;
    odrjson::Json document;
};

// The configuration in a file's text; Input_Error at the place at fault.
Configuration_File parse_configuration(std::string_view text);
// Host_Error "PATH: PLACE: REASON" when the file (host path) cannot be read
// or is not a stored plotter configuration.
Configuration_File read_configuration(const std::string& path);
// The same; none when there is no file there yet. A file that cannot be
// examined (its folder may not be searched, the disk failed) is Host_Error
// "PATH: cannot examine it: REASON", never taken for a missing one.
std::optional<Configuration_File> read_existing_configuration(const std::string& path);

// Host_Error "PATH: PLACE: REASON" at the member the driver does not take
// (a custom item it has not, or has of another kind; a Device_ID that is no
// printer model of it; a media source or size; a resolution-colour-memory
// entry or resolution): the file is not a configuration of this driver.
void check_configuration_of_driver(const Configuration_File& file, const std::string& path,
                                   const Driver_Session& session);
// The file read and checked so; how every command takes a stored
// configuration.
Configuration_File read_configuration_of_driver(const std::string& path,
                                                const Driver_Session& session);

// A new file made beside the configuration before anything is edited, so
// that a configuration that cannot be written is refused before the edit
// and not after it.
class Configuration_Writer {
  public:
    // Host_Error naming the file and the system's reason when no file can
    // be made beside it, or it may not be replaced.
    explicit Configuration_Writer(std::string path);

    // Once: writes the text and renames it over the file; Host_Error
    // saying why when it cannot, and the file keeps what it held.
    void write(const std::string& text);

  private:
    std::string m_path;
    std::unique_ptr<Staged_File> m_staged;
};

} // namespace plothost
