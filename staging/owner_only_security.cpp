/*
 * Builds a security descriptor from an SDDL string, together with the SECURITY_ATTRIBUTES that
 * point at it. The descriptor is freed with LocalFree on destruction.
 */
#include "owner_only_security.h"

Owner_Only_Security::Owner_Only_Security() {
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(u"D:P(A;;FA;;;OW)", SDDL_REVISION_1,
                                                              &descriptor_, nullptr))
        descriptor_ = nullptr;
    // Handles made with these attributes are not inherited.
    attributes_ = {sizeof(SECURITY_ATTRIBUTES), descriptor_, FALSE};
}

Owner_Only_Security::~Owner_Only_Security() {
    if (descriptor_ != nullptr)
        LocalFree(descriptor_);
}
