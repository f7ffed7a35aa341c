/*
 * Parses a binary dialog template, standard or extended, into a DialogTemplate. Reader is a
 * bounds-checked cursor whose ok flag drops at the first overrun or overlong string and stays
 * down, so later reads return zeros; parse_dialog_template reads the header, menu, class, title
 * and optional font, then each item from a DWORD boundary, and gives nullopt once the flag has
 * dropped.
 */
#include "dialog_template.h"

#include <cstring>

#include "win32/styles.h"

namespace win32::ui {
namespace {

constexpr WORD extended_signature = 0xFFFF;
constexpr WORD ordinal_marker = 0xFFFF;
constexpr std::size_t longest_text = 4096; // characters of one name or title

class Reader {
  public:
    Reader(const BYTE* data, std::size_t size) : data_(data), size_(size) {}

    bool ok() const { return ok_; }

    template <class T> T read() {
        T value{};
        // size_ - offset_ cannot wrap because offset_ never passes size_; a short read yields a
        // value-initialised T.
        if (!ok_ || size_ - offset_ < sizeof(T)) {
            ok_ = false;
            return value;
        }
        std::memcpy(&value, data_ + offset_, sizeof(T));
        offset_ += sizeof(T);
        return value;
    }

    std::u16string text() {
        std::u16string result;
        for (;;) {
            char16_t c = read<char16_t>();
            if (!ok_ || c == 0)
                return result;
            // A string over 4096 characters fails the whole parse rather than being cut.
            if (result.size() == longest_text) {
                ok_ = false;
                return result;
            }
            result.push_back(c);
        }
    }

    TemplateName name() {
        TemplateName result;
        // A leading 0 means no name and 0xFFFF an ordinal in the next WORD; anything else is the
        // first character, so the cursor steps back and reads text.
        WORD first = read<WORD>();
        if (!ok_ || first == 0)
            return result;
        if (first == ordinal_marker) {
            result.ordinal = read<WORD>();
            return result;
        }
        offset_ -= sizeof(WORD);
        result.text = text();
        return result;
    }

    void skip(std::size_t count) {
        if (!ok_ || size_ - offset_ < count)
            ok_ = false;
        else
            offset_ += count;
    }

    std::vector<BYTE> bytes(std::size_t count) {
        if (!ok_ || size_ - offset_ < count) {
            ok_ = false;
            return {};
        }
        std::vector<BYTE> result(data_ + offset_, data_ + offset_ + count);
        offset_ += count;
        return result;
    }

    void align_to_dword() {
        // Rounds up to a multiple of four: offset 13 becomes 16.
        std::size_t aligned = (offset_ + 3) & ~std::size_t(3);
        // The last item may end without its padding.
        offset_ = aligned <= size_ ? aligned : size_;
    }

  private:
    const BYTE* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
    bool ok_ = true;
};

void read_geometry(Reader& in, short& x, short& y, short& cx, short& cy) {
    x = in.read<short>();
    y = in.read<short>();
    cx = in.read<short>();
    cy = in.read<short>();
}

void read_item(Reader& in, bool extended, DialogItemTemplate& item) {
    in.align_to_dword();
    if (extended) {
        item.help_id = in.read<DWORD>();
        item.ex_style = in.read<DWORD>();
        item.style = in.read<DWORD>();
    } else {
        item.style = in.read<DWORD>();
        item.ex_style = in.read<DWORD>();
    }
    read_geometry(in, item.x, item.y, item.cx, item.cy);
    // Extended items carry a DWORD id, standard ones a WORD.
    item.id = extended ? static_cast<int>(in.read<DWORD>()) : in.read<WORD>();
    item.class_name = in.name();
    item.title = in.name();
    // The extended count covers only the data; the standard one includes its own size word, so 6
    // means 4 data bytes, and 1 is skipped.
    WORD extra = in.read<WORD>();
    if (extended) {
        item.creation_data = in.bytes(extra);
    } else if (extra >= sizeof(WORD)) {
        // The standard form counts its size word in.
        item.creation_data = in.bytes(extra - sizeof(WORD));
    } else if (extra != 0) {
        in.skip(extra);
    }
}

} // namespace

std::optional<DialogTemplate> parse_dialog_template(const void* data, std::size_t size) {
    if (!data)
        return std::nullopt;
    Reader in(static_cast<const BYTE*>(data), size);
    DialogTemplate result;
    WORD version = in.read<WORD>();
    WORD signature = in.read<WORD>();
    // Only version 1 with signature 0xFFFF marks the extended form.
    result.extended = version == 1 && signature == extended_signature;
    WORD count = 0;
    if (result.extended) {
        result.help_id = in.read<DWORD>();
        result.ex_style = in.read<DWORD>();
        result.style = in.read<DWORD>();
    } else {
        in = Reader(static_cast<const BYTE*>(data), size);
        result.style = in.read<DWORD>();
        result.ex_style = in.read<DWORD>();
    }
    count = in.read<WORD>();
    read_geometry(in, result.x, result.y, result.cx, result.cy);
    result.menu = in.name();
    result.class_name = in.name();
    result.title = in.text();
    // Font fields follow only with DS_SETFONT; weight, italic and charset exist only in the
    // extended form.
    if (result.style & DS_SETFONT) {
        result.has_font = true;
        result.point_size = in.read<WORD>();
        if (result.extended) {
            result.weight = in.read<WORD>();
            result.italic = in.read<BYTE>();
            result.charset = in.read<BYTE>();
        }
        result.typeface = in.text();
    }
    if (!in.ok())
        return std::nullopt;
    // The item count comes from the header; each slot is filled in order.
    result.items.resize(count);
    for (DialogItemTemplate& item : result.items) {
        read_item(in, result.extended, item);
        if (!in.ok())
            return std::nullopt;
    }
    return result;
}

} // namespace win32::ui
