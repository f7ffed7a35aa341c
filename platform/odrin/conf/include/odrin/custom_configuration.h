// The custom configuration items of a plotter configuration: named values
// that a driver defines and its dialogs and device read and rewrite.
#pragma once

#include "odrin/custom_data.h"
#include "odrin/keyed_items.h"
#include "odrin/section.h"
#include "odrin/smart_pointer.h"
#include "odrin/zt_string.h"

#include <string_view>
#include <vector>

class ZT_Custom_Config_Item : public ZT_Section<ZT_Custom_Config_Item> {
  public:
    ZT_Custom_Config_Item() = default;
    explicit ZT_Custom_Config_Item(const ZT_String& key) : m_key(key) {}

    const ZT_String& get_key() const noexcept { return m_key; }

    // The item's value; null when it has none.
    ZT_Smart_Pointer<ZT_Custom_Data> get_data() const noexcept { return m_data; }
    // Keeps a copy of `data` (null clears); the caller keeps its object.
    // False, with the previous value kept, when the copy cannot be made.
    bool set_data(const ZT_Custom_Data* data) noexcept;

    // Deep: the copy holds its own value.
    ZT_Custom_Config_Item* clone() const override;

  private:
    ZT_String m_key;
    ZT_Smart_Pointer<ZT_Custom_Data> m_data;
};

class ZT_Custom_Configurations : public ZT_Section<ZT_Custom_Configurations> {
  public:
    // The item of exactly this key (code units compared as they are), or
    // null.
    ZT_Smart_Pointer<ZT_Custom_Config_Item> find_item(std::u16string_view key) const noexcept;

    // Sets the value of the item `key`, adding the item when there is none
    // (at the end of the list). The value is copied. False, with the list
    // unchanged, when memory cannot be had.
    bool set_item(const ZT_String& key, const ZT_Custom_Data& data) noexcept;
    // Removes the item `key`; false when there was none.
    bool remove_item(std::u16string_view key) noexcept;

    // In the order they were added.
    const std::vector<ZT_Smart_Pointer<ZT_Custom_Config_Item>>& get_items() const noexcept {
        return m_items.items();
    }

    // Deep: items and values are copied.
    ZT_Custom_Configurations* clone() const override;

  private:
    odrin::Keyed_Items<ZT_Custom_Config_Item> m_items;
};
