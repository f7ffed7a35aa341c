// What a driver says about itself: version, module path, description line,
// numbered properties, and copies of its family and model.
#pragma once

#include "odrin/family_model.h"
#include "odrin/property_set.h"
#include "odrin/section.h"
#include "odrin/smart_pointer.h"
#include "odrin/zt_string.h"

class ZT_Meta_Capabilities : public ZT_Section<ZT_Meta_Capabilities> {
  public:
    ZT_Property_Set& properties() noexcept { return m_properties; }
    const ZT_Property_Set& properties() const noexcept { return m_properties; }

    void set_version(const ZT_String& text) { m_version = text; }
    const ZT_String& get_version() const noexcept { return m_version; }
    void set_driver_path(const ZT_String& path) { m_driver_path = path; }
    const ZT_String& get_driver_path() const noexcept { return m_driver_path; }
    void set_description(const ZT_String& text) { m_description = text; }
    const ZT_String& get_description() const noexcept { return m_description; }

    // Keep a copy of the object given (null clears); the caller keeps its
    // own. Throw ZT_Error 100 when the copy cannot be made.
    void set_family(const ZT_Family* family);
    void set_model(const ZT_Model* model);
    // Null when none was set.
    ZT_Smart_Pointer<ZT_Family> get_family() const noexcept { return m_family; }
    ZT_Smart_Pointer<ZT_Model> get_model() const noexcept { return m_model; }

    // Deep: the copy holds its own family and model.
    ZT_Meta_Capabilities* clone() const override;

  private:
    ZT_Property_Set m_properties;
    ZT_String m_version;
    ZT_String m_driver_path;
    ZT_String m_description;
    ZT_Smart_Pointer<ZT_Family> m_family;
    ZT_Smart_Pointer<ZT_Model> m_model;
};
