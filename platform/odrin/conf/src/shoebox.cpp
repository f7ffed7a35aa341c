// The shoebox and its host part.
#include "odrin/shoebox.h"

#include "copy_support.h"

#include <memory>

// Stores the host part of a shoebox through keep_copy. clone copy-constructs the shoebox, passes
// that part through deepen, and returns null when deepen fails.
void ZT_Shoebox::set_drafton_shoebox(const ZT_Drafton_Shoebox* drafton) {
    odrin::conf::keep_copy(m_drafton, drafton, u"ZT_Shoebox::set_drafton_shoebox", u"drafton",
                           u"$Workfile: shoebox $ $Revision: 1 $");
}

ZT_Shoebox* ZT_Shoebox::clone() const {
    std::unique_ptr<ZT_Shoebox> copy(new ZT_Shoebox(*this));
    if (!copy || !odrin::conf::deepen(copy->m_drafton))
        return nullptr;
    return copy.release();
}
