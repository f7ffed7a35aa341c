#include "odrjson/json_document.h"

#include "document_builder.h"

#include <algorithm>

namespace odrjson {

std::string text_place(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::ranges::count(before, '\n'));
    const std::size_t line_start = before.rfind('\n');
    const std::size_t column =
        line_start == std::string_view::npos ? offset + 1 : offset - line_start;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string file_text(const Json& document) {
    // Indent of two spaces, non-ASCII kept as UTF-8 and invalid UTF-8 replaced instead of
    // throwing; a final newline ends the file.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

Json parse(std::string_view text) {
    // The parser would take a NUL byte for the end of the text.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw Error(Error::Place::text, text_place(text, nul), "unexpected NUL byte");
    Document_Builder builder(text);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        if (builder.fault())
            throw *builder.fault();
        throw Error(Error::Place::text, text_place(text, 0), "not a JSON text");
    }
    return std::move(builder.document());
}

} // namespace odrjson
