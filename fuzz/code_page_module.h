// The platform opens an iconv converter for each conversion, and an error
// record's text goes through the ANSI code page (1252). With no converter
// of it open, glibc unloads that code page's module and loads it again for
// the next error: a third of a target's time when most inputs fail. One
// converter held for the whole process keeps the module loaded.
#pragma once

#include <iconv.h>

namespace fuzz {

inline void hold_code_page_module() {
    static const iconv_t held = iconv_open("UTF-16LE", "CP1252");
    (void)held;
}

} // namespace fuzz
