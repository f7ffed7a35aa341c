// Meta capabilities with their family and model.
#include "odrin/meta_capabilities.h"

#include "copy_support.h"

#include <memory>

namespace {
// Holds the family and model of meta capabilities, each stored through keep_copy, and clones by
// copy-constructing the object and then passing both parts through deepen.
constexpr const WCHAR* revision = u"$Workfile: meta_capabilities $ $Revision: 1 $";
}

void ZT_Meta_Capabilities::set_family(const ZT_Family* family) {
    odrin::conf::keep_copy(m_family, family, u"ZT_Meta_Capabilities::set_family", u"family",
                           revision);
}

void ZT_Meta_Capabilities::set_model(const ZT_Model* model) {
    odrin::conf::keep_copy(m_model, model, u"ZT_Meta_Capabilities::set_model", u"model", revision);
}

ZT_Meta_Capabilities* ZT_Meta_Capabilities::clone() const {
    std::unique_ptr<ZT_Meta_Capabilities> copy(new ZT_Meta_Capabilities(*this));
    // If either deepen call returns false, clone returns null and the unique_ptr deletes the
    // partial copy.
    if (!copy || !odrin::conf::deepen(copy->m_family) || !odrin::conf::deepen(copy->m_model))
        return nullptr;
    return copy.release();
}
