/*
 * Hands out the copied children one per call in file order, then null with md_node_none on every
 * later call; the names point into the iterator's own entries.
 */
#include "odrmdl/md_object.h"

MD_Iterator::MD_Iterator(std::vector<Entry> entries) : m_entries(std::move(entries)) {}

MD_Iterator::~MD_Iterator() = default;

const WCHAR* MD_Iterator::nextNode(int& node_type) {
    if (m_next >= m_entries.size()) {
        node_type = md_node_none;
        return nullptr;
    }
    const Entry& entry = m_entries[m_next++];
    node_type = entry.type;
    return entry.name.c_str();
}
