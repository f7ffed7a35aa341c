// The custom capabilities of a plotter: the custom items a driver offers,
// each with its default value. A key present here is offered.
#pragma once

#include "odrin/custom_data.h"
#include "odrin/keyed_items.h"
#include "odrin/section.h"
#include "odrin/smart_pointer.h"
#include "odrin/zt_string.h"

#include <string_view>
#include <vector>

class ZT_Custom_Caps_Item : public ZT_Section<ZT_Custom_Caps_Item> {
  public:
    ZT_Custom_Caps_Item() = default;
    explicit ZT_Custom_Caps_Item(const ZT_String& key) : m_key(key) {}

    const ZT_String& get_key() const noexcept { return m_key; }

    // The value a new configuration starts with; null when none.
    ZT_Smart_Pointer<ZT_Custom_Data> get_default_data() const noexcept { return m_default; }
    // Keeps a copy (null clears); false, previous value kept, when the copy
    // cannot be made.
    bool set_default_data(const ZT_Custom_Data* data) noexcept;

    ZT_Custom_Caps_Item* clone() const override;

  private:
    ZT_String m_key;
    ZT_Smart_Pointer<ZT_Custom_Data> m_default;
};

class ZT_Custom_Capabilities : public ZT_Section<ZT_Custom_Capabilities> {
  public:
    // The offered item of exactly this key, or null.
    ZT_Smart_Pointer<ZT_Custom_Caps_Item> find_item(std::u16string_view key) const noexcept;

    // Offers `key` with a copy of `default_data`, replacing the default of
    // an item already offered. False, list unchanged, when memory cannot be
    // had.
    bool offer_item(const ZT_String& key, const ZT_Custom_Data& default_data) noexcept;

    const std::vector<ZT_Smart_Pointer<ZT_Custom_Caps_Item>>& get_items() const noexcept {
        return m_items.items();
    }

    ZT_Custom_Capabilities* clone() const override;

  private:
    odrin::Keyed_Items<ZT_Custom_Caps_Item> m_items;
};
