// The error records of the description loader.
#pragma once

#include "odrmdl/md_errors.h"

#include "odrin/exception.h"

namespace odrtools {

inline ZT_Error loader_error(std::int32_t code, const WCHAR* detail) {
    return ZT_Error(nullptr, code, u"MD_DRC_Caps_Loader::Load", detail, md_revision);
}

[[noreturn]] inline void fail_loader(std::int32_t code, const WCHAR* detail) {
    throw loader_error(code, detail);
}

} // namespace odrtools
