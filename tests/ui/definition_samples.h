// Documents for the tests: the default one as the code writes it, and
// reshaped ones written here by hand rules.
#pragma once

#include "paper_settings.h"

#include <string>

// The document WriteDefinitionText builds from the defaults.
std::string default_document();

// Values that differ from paper to paper and between the resolutions.
Paper_Settings sample_settings(int paper_number, float resolution);

// A valid document holding sample_settings in another layout: elements in
// reverse order on lines of their own, text between them and around the
// blocks, and the sections after the root element.
std::string reshaped_document();

// The document of sample_settings in the layout WriteDefinitionText writes.
std::string canonical_sample_document();

// `document` with the first occurrence of `from` after `after` replaced by
// `to`; fails the test when there is none.
std::string replaced(std::string document, const std::string& from, const std::string& to,
                     const std::string& after = {});
