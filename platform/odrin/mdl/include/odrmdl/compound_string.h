// Compound texts of plot models: two parts joined by a '|', such as
// "VELKO LF4xx6xx|VELKO LF4x6 24in".
#pragma once

#include "odrin/zt_string.h"
#include "win32/types.h"

inline constexpr WCHAR md_compound_separator = u'|';

// Splits `text` at its first separator into the text before it and the
// text after it (which may hold further separators). Either part may be
// empty. Returns false, leaving both outputs unchanged, for a null text
// or one without a separator.
bool extract_compound_str_ex(const WCHAR* text, ZT_String& first, ZT_String& second);
