// Named integer options a renderer publishes to the host.
#pragma once

#include "odrin/zt_string.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class ZT_Option_Table {
  public:
    // Replaces the value of an option already present.
    void set_option(const ZT_String& name, std::int32_t value);
    // Exact, case-sensitive; nullopt when absent.
    std::optional<std::int32_t> find_option(std::u16string_view name) const noexcept;
    std::size_t size() const noexcept { return m_options.size(); }

  private:
    std::vector<std::pair<ZT_String, std::int32_t>> m_options;
};
