// Custom configuration items and custom capabilities.
#include "odrin/custom_capabilities.h"
#include "odrin/custom_configuration.h"

#include "copy_support.h"

#include <algorithm>
#include <memory>

namespace {

// Replaces `slot` by a copy of `data` (null clears); false, slot kept, when
// the copy cannot be made.
bool replace_data(ZT_Smart_Pointer<ZT_Custom_Data>& slot, const ZT_Custom_Data* data) noexcept {
    // Null data clears the slot, and that counts as success.
    if (!data) {
        slot.reset();
        return true;
    }
    ZT_Custom_Data* copy = nullptr;
    // A clone that throws bad_alloc and a clone that returns null both end here as failure, with
    // the old data kept.
    try {
        copy = data->clone();
    } catch (const std::bad_alloc&) {
    }
    if (!copy)
        return false;
    // The old data is released only once the copy exists.
    slot.reset(copy);
    return true;
}

// Sets the value of item `key` through `assign`, adding a new item when
// there is none; false, list unchanged, when memory cannot be had.
template <class Item, class Assign>
bool set_by_key(odrin::Keyed_Items<Item>& items, const ZT_String& key, Assign assign) noexcept {
    // An existing item is changed in place, so it keeps its identity and its place in the list.
    if (ZT_Smart_Pointer<Item> existing = items.find(key.view()))
        return assign(*existing);
    try {
        // The new item gets its value before it is added, so the list never holds an item without
        // data. If the value or the add fails, the smart pointer frees the item.
        ZT_Smart_Pointer<Item> item(new Item(key));
        return item && assign(*item) && items.add(std::move(item));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

template <class Item> bool deepen_all(odrin::Keyed_Items<Item>& items) noexcept {
    // all_of stops at the first item whose copy fails; the caller then discards the whole copy.
    return std::ranges::all_of(items.items_in_place(), [](ZT_Smart_Pointer<Item>& item) {
        return odrin::conf::deepen(item);
    });
}

} // namespace

// ZT_Custom_Config_Item

bool ZT_Custom_Config_Item::set_data(const ZT_Custom_Data* data) noexcept {
    return replace_data(m_data, data);
}

ZT_Custom_Config_Item* ZT_Custom_Config_Item::clone() const {
    // deepen gives the copy its own data rather than the original's; when that fails, unique_ptr
    // frees the copy and null is returned.
    std::unique_ptr<ZT_Custom_Config_Item> copy(new ZT_Custom_Config_Item(*this));
    if (!copy || !odrin::conf::deepen(copy->m_data))
        return nullptr;
    return copy.release();
}

// ZT_Custom_Configurations

ZT_Smart_Pointer<ZT_Custom_Config_Item>
ZT_Custom_Configurations::find_item(std::u16string_view key) const noexcept {
    return m_items.find(key);
}

bool ZT_Custom_Configurations::set_item(const ZT_String& key, const ZT_Custom_Data& data) noexcept {
    // The data is copied into the item, so later changes to the caller's data don't reach it.
    return set_by_key(m_items, key,
                      [&data](ZT_Custom_Config_Item& item) { return item.set_data(&data); });
}

bool ZT_Custom_Configurations::remove_item(std::u16string_view key) noexcept {
    return m_items.remove(key);
}

ZT_Custom_Configurations* ZT_Custom_Configurations::clone() const {
    // Every item is cloned in turn; a single failure makes the whole clone null.
    std::unique_ptr<ZT_Custom_Configurations> copy(new ZT_Custom_Configurations(*this));
    if (!copy || !deepen_all(copy->m_items))
        return nullptr;
    return copy.release();
}

// ZT_Custom_Caps_Item

bool ZT_Custom_Caps_Item::set_default_data(const ZT_Custom_Data* data) noexcept {
    return replace_data(m_default, data);
}

ZT_Custom_Caps_Item* ZT_Custom_Caps_Item::clone() const {
    std::unique_ptr<ZT_Custom_Caps_Item> copy(new ZT_Custom_Caps_Item(*this));
    if (!copy || !odrin::conf::deepen(copy->m_default))
        return nullptr;
    return copy.release();
}

// ZT_Custom_Capabilities

ZT_Smart_Pointer<ZT_Custom_Caps_Item>
ZT_Custom_Capabilities::find_item(std::u16string_view key) const noexcept {
    return m_items.find(key);
}

bool ZT_Custom_Capabilities::offer_item(const ZT_String& key,
                                        const ZT_Custom_Data& default_data) noexcept {
    // Offering a key again replaces the default of the existing item rather than adding a second
    // one.
    return set_by_key(m_items, key, [&default_data](ZT_Custom_Caps_Item& item) {
        return item.set_default_data(&default_data);
    });
}

ZT_Custom_Capabilities* ZT_Custom_Capabilities::clone() const {
    std::unique_ptr<ZT_Custom_Capabilities> copy(new ZT_Custom_Capabilities(*this));
    // Items are deepened as for configurations, so the copy shares no default data with the
    // original.
    if (!copy || !deepen_all(copy->m_items))
        return nullptr;
    return copy.release();
}
