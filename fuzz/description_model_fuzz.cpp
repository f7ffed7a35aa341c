// Any bytes as a description file read by the plot-model reader, then
// walked: every node's kind, every value's text and typed reads.
#include "odrin/error_handler.h"
#include "odrin/exception.h"
#include "odrin/smart_pointer.h"
#include "odrmdl/md_object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// Bounded so that a deep file does not make the walk the slow part.
constexpr int deepest_walk = 16;

void read_value(const MD_Object& model, const std::u16string& path, int element) {
    const int bytes = model.getPropertySize(path.c_str(), element);
    std::vector<WCHAR> text(static_cast<std::size_t>(bytes) / 2 + 1);
    model.GetProperty(path.c_str(), text.data(), static_cast<int>(text.size() * sizeof(WCHAR)),
                      element);
    // One character short: the reader must refuse rather than overrun.
    if (bytes > 0)
        model.GetProperty(path.c_str(), text.data(), bytes, element);
    std::int32_t whole = 0;
    double number = 0.0;
    bool flag = false;
    model.getLongProperty(path.c_str(), element, whole);
    model.getFloatProperty(path.c_str(), element, number);
    model.getBoolProperty(path.c_str(), element, flag);
}

void walk(const MD_Object& model, const std::u16string& folder, int depth) {
    if (depth > deepest_walk)
        return;
    const std::unique_ptr<MD_Iterator> children(model.newIterator(folder.c_str(), md_iterate_all));
    if (!children)
        return;
    int type = md_node_none;
    while (const WCHAR* name = children->nextNode(type)) {
        const std::u16string path = folder + u"\\" + name;
        if (model.getNodeType(path.c_str()) != type)
            __builtin_trap();
        if (type == md_node_folder) {
            walk(model, path, depth + 1);
            continue;
        }
        read_value(model, path, md_single_value);
        const int count = model.getPropertyCount(path.c_str());
        for (int element = 0; element <= count; ++element)
            read_value(model, path, element);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ZT_Smart_Pointer<ZT_Error_Handler> handler(new ZT_Error_Handler());
    MD_Object model(handler);
    try {
        model.load_text(text, u"C:\\fuzz.DRC", md_file_type_description, u"\\");
    } catch (const ZT_Exception&) {
        return 0;
    }
    walk(model, u"", 0);
    return 0;
}
