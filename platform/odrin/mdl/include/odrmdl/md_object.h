// The plot-model reader: a description file is a tree of nodes. A folder
// node holds named child nodes in file order; a property node holds one
// value (text, number or Boolean) or a list of such values.
//
// Files are JSON documents: objects are folders, arrays are lists and
// every other value is a property. Nodes are addressed by paths whose
// segments are joined by the separator given to load; a leading separator
// is optional and the empty path names the top folder:
//     "\\DPIA_directory\\VELKO_LF4xx6xx\\descriptor"
#pragma once

#include "odrin/error_handler.h"
#include "odrin/object.h"
#include "odrin/smart_pointer.h"
#include "win32/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace odrmdl {
struct Model;
}

// Kinds of node that MD_Iterator::nextNode reports.
enum MD_Node_Type : int {
    md_node_none = 0,     // no further node
    md_node_folder = 1,   // holds child nodes
    md_node_list = 2,     // a property holding a list of values
    md_node_property = 3, // a property holding one value
};

// File types load accepts.
inline constexpr int md_file_type_description = 5; // a driver description (.DRC)

// What newIterator walks.
inline constexpr int md_iterate_folders = 0; // the folder children only
inline constexpr int md_iterate_all = 1;     // every child, properties included

// Element argument of the property operations: the property's one value.
// 0, 1, ... pick an entry of a list property.
inline constexpr int md_single_value = -1;

// Walks the children of one folder node in file order. It holds a copy of
// the names, so it stays usable whatever happens to its MD_Object.
class MD_Iterator : public ZT_Object {
  public:
    struct Entry {
        std::u16string name;
        MD_Node_Type type;
    };

    explicit MD_Iterator(std::vector<Entry> entries);
    ~MD_Iterator() override;

    // The next child's name and kind; null and md_node_none when no child
    // is left. The name stays valid until the iterator is deleted.
    const WCHAR* nextNode(int& node_type);

  private:
    std::vector<Entry> m_entries;
    std::size_t m_next = 0;
};

class MD_Object : public ZT_Object {
  public:
    explicit MD_Object(ZT_Smart_Pointer<ZT_Error_Handler> error_handler);
    ~MD_Object() override;
    MD_Object(const MD_Object&) = delete;
    MD_Object& operator=(const MD_Object&) = delete;

    // Reads the model from `path` (Windows form). Every failure reports a
    // ZT_Error to the error handler, then throws that record by value
    // (md_error_codes): an unknown file type or a separator that is not one
    // character (md_error_argument), a file that cannot be read
    // (md_error_file_open, detail: the path), a damaged file
    // (md_error_file_damaged, detail: the path, the place of the fault
    // (the line and column of text that is no JSON, or the member: a
    // member given twice, nested too deep) and what is wrong there). A
    // failed load keeps the model of an earlier successful one.
    void load(const WCHAR* path, int file_type, const WCHAR* separator);
    // The same from the file's text read already; `name` stands for the
    // file in the records' details.
    void load_text(std::string_view text, const WCHAR* name, int file_type, const WCHAR* separator);

    // A new iterator over the children of the folder at `node_path`
    // (md_iterate_folders or md_iterate_all), owned by the caller; null when
    // the path names no folder or memory is short.
    MD_Iterator* newIterator(const WCHAR* node_path, int selection) const;

    // Kind of the node at `node_path`; md_node_none when there is none.
    MD_Node_Type getNodeType(const WCHAR* node_path) const;

    // Bytes of the value's UTF-16 text without a terminator, so a buffer of
    // size / 2 + 1 characters holds it terminated. 0 for an empty text and
    // for a value that does not exist. Numbers and Booleans read as their
    // JSON text ("360", "true").
    int getPropertySize(const WCHAR* key, int element) const;

    // Copies the value's text into `buffer`, which holds `byte_count`
    // bytes, and terminates it when there is room after the text. Returns
    // false when the value does not exist or its text does not fit; the
    // buffer then holds an empty text (when it has room for one).
    bool GetProperty(const WCHAR* key, WCHAR* buffer, int byte_count, int element) const;

    // Entries of a list property; 1 for a one-value property, 0 when absent.
    int getPropertyCount(const WCHAR* key) const;

    // Typed reads; false, leaving `value` unchanged, when the value does not
    // exist or is not of the kind (an integer in range, any number, a
    // Boolean).
    bool getLongProperty(const WCHAR* key, int element, std::int32_t& value) const;
    bool getFloatProperty(const WCHAR* key, int element, double& value) const;
    bool getBoolProperty(const WCHAR* key, int element, bool& value) const;

  private:
    // Replaces the model by what `build` makes; its failure is reported.
    template <class Build> void install(Build&& build);

    ZT_Smart_Pointer<ZT_Error_Handler> m_error_handler;
    std::unique_ptr<odrmdl::Model> m_model;
};
