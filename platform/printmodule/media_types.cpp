#include "media_types.h"

namespace print_module {

namespace {

struct Media_Type {
    std::int32_t media_code;
    const char* keyword;
};

// The same paper has one code with each black ink.
constexpr Media_Type media_types[] = {
    {1, "stationery"},                // bond
    {305, "stationery-fine"},         // vellum
    {318, "stationery-coated"},       // coated bright
    {306, "stationery-heavyweight"},  // heavy flat, matte black
    {365, "stationery-heavyweight"},  // heavy flat, photo black
    {274, "stationery-archival"},     // conservation flat, matte black
    {366, "stationery-archival"},     // conservation flat, photo black
    {330, "stationery-lightweight"},  // light flat
    {281, "photographic-semi-gloss"}, // lustre
    {363, "photographic-semi-gloss"}, // lustre, thin
    {275, "photographic-satin"},      // satin
    {364, "photographic-satin"},      // satin, thin
};

} // namespace

const char* media_type_of(std::int32_t media_code) {
    for (const Media_Type& type : media_types)
        if (type.media_code == media_code)
            return type.keyword;
    return "other";
}

} // namespace print_module
