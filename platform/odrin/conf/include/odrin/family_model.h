// The printer family and the printer model of a driver's meta data.
//
// Both carry numbered properties and the two texts of the driver's
// description (descriptor and info). The model also carries the operating
// system and locale it was described on, and the features it enables.
#pragma once

#include "odrin/feature_set.h"
#include "odrin/property_set.h"
#include "odrin/section.h"
#include "odrin/zt_string.h"

template <class Derived> class ZT_Plotter_Identity : public ZT_Section<Derived> {
  public:
    ZT_Property_Set& properties() noexcept { return m_properties; }
    const ZT_Property_Set& properties() const noexcept { return m_properties; }

    void set_descriptor(const ZT_String& text) { m_descriptor = text; }
    const ZT_String& get_descriptor() const noexcept { return m_descriptor; }
    void set_info(const ZT_String& text) { m_info = text; }
    const ZT_String& get_info() const noexcept { return m_info; }

  private:
    ZT_Property_Set m_properties;
    ZT_String m_descriptor;
    ZT_String m_info;
};

class ZT_Family : public ZT_Plotter_Identity<ZT_Family> {};

class ZT_Model : public ZT_Plotter_Identity<ZT_Model> {
  public:
    void set_os_text(const ZT_String& text) { m_os_text = text; }
    const ZT_String& get_os_text() const noexcept { return m_os_text; }
    void set_locale(const ZT_String& text) { m_locale = text; }
    const ZT_String& get_locale() const noexcept { return m_locale; }

    // The model's two-integer operation.
    void enable_feature(std::int32_t group, std::int32_t feature) {
        m_features.enable_feature(group, feature);
    }
    const ZT_Feature_Set& get_features() const noexcept { return m_features; }

  private:
    ZT_String m_os_text;
    ZT_String m_locale;
    ZT_Feature_Set m_features;
};
