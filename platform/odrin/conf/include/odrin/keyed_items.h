// Counted items kept in the order they were added and found by their key in
// constant time, as the custom items of a configuration and of the
// capabilities are. An item's key is fixed when it is made.
#pragma once

#include "odrin/smart_pointer.h"

#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace odrin {

template <class Item> class Keyed_Items {
  public:
    // The item of exactly this key (code units compared as they are), or
    // null.
    ZT_Smart_Pointer<Item> find(std::u16string_view key) const noexcept {
        const auto found = m_index.find(key);
        return found != m_index.end() ? m_items[found->second] : ZT_Smart_Pointer<Item>();
    }

    // Adds an item whose key is not present yet, at the end; false, list
    // unchanged, when memory cannot be had.
    bool add(ZT_Smart_Pointer<Item> item) noexcept {
        try {
            m_items.push_back(item);
        } catch (const std::bad_alloc&) {
            return false;
        }
        try {
            m_index.emplace(std::u16string(item->get_key().view()), m_items.size() - 1);
        } catch (const std::bad_alloc&) {
            m_items.pop_back();
            return false;
        }
        return true;
    }

    // False when there was no item of the key.
    bool remove(std::u16string_view key) noexcept {
        const auto found = m_index.find(key);
        if (found == m_index.end())
            return false;
        const std::size_t position = found->second;
        m_index.erase(found);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(position));
        for (auto& entry : m_index)
            if (entry.second > position)
                --entry.second;
        return true;
    }

    const std::vector<ZT_Smart_Pointer<Item>>& items() const noexcept { return m_items; }
    // For replacing each item by a copy of itself (same key, same place).
    std::vector<ZT_Smart_Pointer<Item>>& items_in_place() noexcept { return m_items; }

  private:
    struct Key_Hash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view key) const noexcept {
            return std::hash<std::u16string_view>{}(key);
        }
    };

    std::vector<ZT_Smart_Pointer<Item>> m_items;
    std::unordered_map<std::u16string, std::size_t, Key_Hash, std::equal_to<>> m_index;
};

} // namespace odrin
