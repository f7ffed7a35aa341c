/*
 * Assembles a document from the JSON parser's events, keeping a stack of frames for the arrays and
 * objects still open. Scalars and new containers go through add, which stores them as the whole
 * document when no frame is open or appends them to the innermost container. open then pushes a
 * frame pointing at the container just stored. Each refusal or parse error records one fault with
 * its place and returns false, which tells the parser to stop.
 */
#include "document_builder.h"

namespace odrjson {

namespace {

// An empty pointer names the top value and is shown as "/".
std::string place_text(const Pointer& place) {
    return place.empty() ? std::string("/") : place.to_string();
}

// The library's reason without its tag and position:
// "[json.exception.parse_error.101] parse error at line 1, column 2: <reason>"
std::string library_reason(std::string_view message) {
    const std::size_t tag_end = message.find("] ");
    if (tag_end != std::string_view::npos)
        message.remove_prefix(tag_end + 2);
    const std::size_t reason = message.find(": ");
    if (reason != std::string_view::npos)
        message.remove_prefix(reason + 2);
    return std::string(message);
}

} // namespace

// The text is moved into the document, so the parser's string is left consumed.
bool Document_Builder::string(std::string& value) {
    if (value.find('\0') != std::string::npos)
        return refuse_member("a text must not hold U+0000");
    return add(Json(std::move(value)));
}

bool Document_Builder::key(std::string& name) {
    Frame& frame = m_frames.back();
    // The name is stored before the checks so that next_place can name the refused member in the
    // fault.
    frame.key = name;
    if (const std::size_t nul = name.find('\0'); nul != std::string::npos) {
        // Only the first NUL is rewritten.
        frame.key.replace(nul, 1, "\\u0000"); // named as it was written
        return refuse_member("a member name must not hold U+0000");
    }
    // names holds each member name of this object seen so far; a failed insert means a repeat,
    // which is refused rather than overwriting the earlier member.
    if (!frame.names.insert(name).second)
        return refuse_member("this member is given more than once");
    return true;
}

bool Document_Builder::add(Json&& value) {
    if (m_frames.empty()) {
        m_document = std::move(value);
        return true;
    }
    // For an object, key has already set frame.key for this value.
    Frame& frame = m_frames.back();
    if (frame.container->is_array()) {
        frame.container->get_ref<Json::array_t&>().push_back(std::move(value));
    } else {
        // The name is known to be new, so the member goes at the end without
        // the object's own search for it.
        auto& members = frame.container->get_ref<Json::object_t&>();
        members.Container::emplace_back(frame.key, std::move(value));
    }
    return true;
}

bool Document_Builder::open(Json&& container) {
    // The check comes before add, so a too-deep container never enters the document; with
    // largest_depth frames open, the next open is refused.
    if (m_frames.size() >= largest_depth)
        return refuse_member("nested deeper than " + std::to_string(largest_depth) + " levels");
    const bool top = m_frames.empty();
    add(std::move(container));
    // The pointer is taken after add, from where the container was stored. Only the innermost
    // container changes while it is open, so the pointers held by outer frames stay valid.
    Json* added = top ? &m_document
                  : m_frames.back().container->is_array()
                      ? &m_frames.back().container->back()
                      : &m_frames.back().container->get_ref<Json::object_t&>().back().second;
    m_frames.push_back({added, {}, {}});
    return true;
}

bool Document_Builder::close() {
    // The finished container already sits in its parent; only its frame goes.
    m_frames.pop_back();
    return true;
}

// Example: frames for [ {"a": … } ] give index 1 - 1 = 0 from the array, which is filling its last
// element, then the key "a" from the object, so the place is /0/a; an innermost array of 2
// elements gives index 2.
Pointer Document_Builder::next_place() const {
    // Every frame but the last is filling its last element.
    Pointer place;
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        const Frame& frame = m_frames[i];
        const bool filling = i + 1 < m_frames.size();
        place = frame.container->is_array() ? place / (frame.container->size() - (filling ? 1 : 0))
                                            : place / frame.key;
    }
    return place;
}

bool Document_Builder::refuse_member(const std::string& reason) {
    m_fault.emplace(Error::Place::member, place_text(next_place()), reason);
    return false;
}

bool Document_Builder::parse_error(std::size_t position, const std::string&,
                                   const nlohmann::detail::exception& error) {
    // The position counts the byte the parser stopped at.
    const std::size_t offset = position > 0 ? position - 1 : 0;
    m_fault.emplace(Error::Place::text, text_place(m_text, offset), library_reason(error.what()));
    return false;
}

} // namespace odrjson
