// Features switched on by (group, feature) pairs, kept in call order so a
// reader sees exactly what was enabled and how often.
#pragma once

#include <cstdint>
#include <vector>

struct ZT_Feature_Code {
    std::int32_t group;
    std::int32_t feature;
    friend bool operator==(const ZT_Feature_Code&, const ZT_Feature_Code&) = default;
};

class ZT_Feature_Set {
  public:
    void enable_feature(std::int32_t group, std::int32_t feature) {
        m_enabled.push_back({group, feature});
    }
    bool is_feature_enabled(std::int32_t group, std::int32_t feature) const noexcept;
    // Every call of enable_feature, in order, repeats included.
    const std::vector<ZT_Feature_Code>& get_enabled_features() const noexcept { return m_enabled; }

  private:
    std::vector<ZT_Feature_Code> m_enabled;
};
