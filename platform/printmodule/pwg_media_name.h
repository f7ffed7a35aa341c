// PWG self-describing media size names, as libcups gives them: the name a
// page header carries for its sheet, and the size a name stands for.
#pragma once

#include <string>
#include <string_view>

namespace pwg_media {

// The name of a sheet of width by length, in hundredths of a millimetre:
// the standard size's name when the sheet is one (within libcups'
// tolerance) in either orientation, since a name stands for both; else
// libcups' custom name of the sheet as it lies.
std::string name_for_size(int width, int length);

// "210 x 297 mm": the sheet a name stands for, rounded as the name rounds
// it, the longer side across when `landscape`; empty for no PWG name.
std::string size_text(std::string_view name, bool landscape);

} // namespace pwg_media
