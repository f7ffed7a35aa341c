// Fixture files of the reader's tests and a reader loaded from one.
#pragma once

#include "odrmdl/md_object.h"

#include "win32/host_path.h"
#include "win32/utf8.h"

#include <string>

namespace mdl_test {

// Windows form of a fixture file's path.
inline std::u16string fixture_path(std::u16string_view name) {
    return win32::to_windows_path(VELKO_SOURCE_DIR "/tests/platform/mdl/fixtures/") +
           std::u16string(name);
}

inline std::string narrow(const WCHAR* text) {
    return text ? win32::utf16_to_utf8(text) : "<null>";
}

class Loaded_Model {
  public:
    explicit Loaded_Model(std::u16string_view fixture) : m_model(nullptr) {
        m_model.load(fixture_path(fixture).c_str(), md_file_type_description, u"\\");
    }
    const MD_Object& model() const { return m_model; }

  private:
    MD_Object m_model;
};

} // namespace mdl_test
