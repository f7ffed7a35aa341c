// The standard plotter capabilities.
#include "odrin/plotter_capabilities.h"

#include "copy_support.h"

#include <memory>

namespace {
// Holds the eight capability parts of a standard plotter, each behind a smart pointer. Each getter
// returns the stored pointer, which may be empty if that part was never set. Each setter passes
// its part to keep_copy along with the method name and a field label. clone copy-constructs the
// object and then passes every part of the copy through deepen in turn.
constexpr const WCHAR* revision = u"$Workfile: plotter_capabilities $ $Revision: 1 $";
}

using odrin::conf::keep_copy;

ZT_Std_Plotter_Capabilities::~ZT_Std_Plotter_Capabilities() = default;

ZT_Smart_Pointer<ZT_Media_Capabilities>
ZT_Std_Plotter_Capabilities::get_media_capabilities() const {
    return m_media;
}
ZT_Smart_Pointer<ZT_Plotter_IO_Capabilities>
ZT_Std_Plotter_Capabilities::get_io_capabilities() const {
    return m_io;
}
ZT_Smart_Pointer<ZT_Pen_Capabilities>
ZT_Std_Plotter_Capabilities::get_phys_pen_capabilities() const {
    return m_phys_pen;
}
ZT_Smart_Pointer<ZT_Raster_Capabilities>
ZT_Std_Plotter_Capabilities::get_raster_capabilities() const {
    return m_raster;
}
ZT_Smart_Pointer<ZT_Linetype_Capabilities>
ZT_Std_Plotter_Capabilities::get_linetype_capabilities() const {
    return m_linetype;
}
ZT_Smart_Pointer<ZT_ResColorMem_Capabilities>
ZT_Std_Plotter_Capabilities::get_res_color_mem_capabilities() const {
    return m_res_color_mem;
}
ZT_Smart_Pointer<ZT_InitTerm_Capabilities>
ZT_Std_Plotter_Capabilities::get_init_term_capabilities() const {
    return m_init_term;
}
ZT_Smart_Pointer<ZT_Custom_Capabilities>
ZT_Std_Plotter_Capabilities::get_custom_capabilities() const {
    return m_custom;
}

void ZT_Std_Plotter_Capabilities::set_media_capabilities(const ZT_Media_Capabilities* caps) {
    keep_copy(m_media, caps, u"ZT_Std_Plotter_Capabilities::set_media_capabilities", u"media",
              revision);
}
void ZT_Std_Plotter_Capabilities::set_io_capabilities(const ZT_Plotter_IO_Capabilities* caps) {
    keep_copy(m_io, caps, u"ZT_Std_Plotter_Capabilities::set_io_capabilities", u"io", revision);
}
void ZT_Std_Plotter_Capabilities::set_phys_pen_capabilities(const ZT_Pen_Capabilities* caps) {
    keep_copy(m_phys_pen, caps, u"ZT_Std_Plotter_Capabilities::set_phys_pen_capabilities",
              u"phys_pen", revision);
}
void ZT_Std_Plotter_Capabilities::set_raster_capabilities(const ZT_Raster_Capabilities* caps) {
    keep_copy(m_raster, caps, u"ZT_Std_Plotter_Capabilities::set_raster_capabilities", u"raster",
              revision);
}
void ZT_Std_Plotter_Capabilities::set_linetype_capabilities(const ZT_Linetype_Capabilities* caps) {
    keep_copy(m_linetype, caps, u"ZT_Std_Plotter_Capabilities::set_linetype_capabilities",
              u"linetype", revision);
}
void ZT_Std_Plotter_Capabilities::set_res_color_mem_capabilities(
    const ZT_ResColorMem_Capabilities* caps) {
    keep_copy(m_res_color_mem, caps, u"ZT_Std_Plotter_Capabilities::set_res_color_mem_capabilities",
              u"res_color_mem", revision);
}
void ZT_Std_Plotter_Capabilities::set_init_term_capabilities(const ZT_InitTerm_Capabilities* caps) {
    keep_copy(m_init_term, caps, u"ZT_Std_Plotter_Capabilities::set_init_term_capabilities",
              u"init_term", revision);
}
void ZT_Std_Plotter_Capabilities::set_custom_capabilities(const ZT_Custom_Capabilities* caps) {
    keep_copy(m_custom, caps, u"ZT_Std_Plotter_Capabilities::set_custom_capabilities", u"custom",
              revision);
}

ZT_Plotter_Capabilities* ZT_Std_Plotter_Capabilities::clone() const {
    // Every deepen call below takes a member of the copy, so clone leaves this object's parts
    // untouched.
    std::unique_ptr<ZT_Std_Plotter_Capabilities> copy(new ZT_Std_Plotter_Capabilities(*this));
    using odrin::conf::deepen;
    // Short-circuit evaluation stops at the first false deepen. clone then returns null and the
    // unique_ptr deletes the copy, so a caller never receives a copy in which only some parts were
    // deepened.
    if (!copy || !deepen(copy->m_media) || !deepen(copy->m_io) || !deepen(copy->m_phys_pen) ||
        !deepen(copy->m_raster) || !deepen(copy->m_linetype) || !deepen(copy->m_res_color_mem) ||
        !deepen(copy->m_init_term) || !deepen(copy->m_custom))
        return nullptr;
    // Ownership passes to the caller, who must delete the returned object.
    return copy.release();
}
