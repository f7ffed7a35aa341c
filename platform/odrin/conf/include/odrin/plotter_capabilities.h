// What a plotter can do, in eight parts.
//
// Getters hand out counted references (null for a part never set). Setters
// keep their own copy of the part given (null clears the part); the caller
// keeps and deletes its object. A copy that cannot be made throws ZT_Error
// 100 and leaves the part as it was.
#pragma once

#include "odrin/counted.h"
#include "odrin/custom_capabilities.h"
#include "odrin/io_capabilities.h"
#include "odrin/media_capabilities.h"
#include "odrin/plain_sections.h"
#include "odrin/res_color_mem_capabilities.h"
#include "odrin/smart_pointer.h"

// Interface of a plotter's capabilities, kept alive by counting through ZT_Counted; each of the
// eight parts has exactly one getter and one setter below, using the part types from the included
// section headers.
class ZT_Plotter_Capabilities : public ZT_Counted {
  public:
    // A getter's counted reference keeps the part alive for as long as the caller holds it; a part
    // never set, or cleared by passing null to its setter, comes back null.
    virtual ZT_Smart_Pointer<ZT_Media_Capabilities> get_media_capabilities() const = 0;
    virtual ZT_Smart_Pointer<ZT_Plotter_IO_Capabilities> get_io_capabilities() const = 0;
    virtual ZT_Smart_Pointer<ZT_Pen_Capabilities> get_phys_pen_capabilities() const = 0;
    virtual ZT_Smart_Pointer<ZT_Raster_Capabilities> get_raster_capabilities() const = 0;
    virtual ZT_Smart_Pointer<ZT_Linetype_Capabilities> get_linetype_capabilities() const = 0;
    virtual ZT_Smart_Pointer<ZT_ResColorMem_Capabilities>
    get_res_color_mem_capabilities() const = 0;
    virtual ZT_Smart_Pointer<ZT_InitTerm_Capabilities> get_init_term_capabilities() const = 0;
    virtual ZT_Smart_Pointer<ZT_Custom_Capabilities> get_custom_capabilities() const = 0;

    // The parameter is const and never adopted: the caller still deletes what it passed, even
    // after a successful set. A failed copy throws the code conf_errors::allocation.
    virtual void set_media_capabilities(const ZT_Media_Capabilities* caps) = 0;
    virtual void set_io_capabilities(const ZT_Plotter_IO_Capabilities* caps) = 0;
    virtual void set_phys_pen_capabilities(const ZT_Pen_Capabilities* caps) = 0;
    virtual void set_raster_capabilities(const ZT_Raster_Capabilities* caps) = 0;
    virtual void set_linetype_capabilities(const ZT_Linetype_Capabilities* caps) = 0;
    virtual void set_res_color_mem_capabilities(const ZT_ResColorMem_Capabilities* caps) = 0;
    virtual void set_init_term_capabilities(const ZT_InitTerm_Capabilities* caps) = 0;
    virtual void set_custom_capabilities(const ZT_Custom_Capabilities* caps) = 0;

    // Deep copy, unheld and owned by the caller; null when memory cannot be
    // had.
    virtual ZT_Plotter_Capabilities* clone() const = 0;
};

// Standard implementation: one ZT_Smart_Pointer member per part, all null after default
// construction, so a new object answers null from every getter until its setters are called.
class ZT_Std_Plotter_Capabilities : public ZT_Plotter_Capabilities {
  public:
    ZT_Std_Plotter_Capabilities() = default;
    ~ZT_Std_Plotter_Capabilities() override;

    ZT_Smart_Pointer<ZT_Media_Capabilities> get_media_capabilities() const override;
    ZT_Smart_Pointer<ZT_Plotter_IO_Capabilities> get_io_capabilities() const override;
    ZT_Smart_Pointer<ZT_Pen_Capabilities> get_phys_pen_capabilities() const override;
    ZT_Smart_Pointer<ZT_Raster_Capabilities> get_raster_capabilities() const override;
    ZT_Smart_Pointer<ZT_Linetype_Capabilities> get_linetype_capabilities() const override;
    ZT_Smart_Pointer<ZT_ResColorMem_Capabilities> get_res_color_mem_capabilities() const override;
    ZT_Smart_Pointer<ZT_InitTerm_Capabilities> get_init_term_capabilities() const override;
    ZT_Smart_Pointer<ZT_Custom_Capabilities> get_custom_capabilities() const override;

    void set_media_capabilities(const ZT_Media_Capabilities* caps) override;
    void set_io_capabilities(const ZT_Plotter_IO_Capabilities* caps) override;
    void set_phys_pen_capabilities(const ZT_Pen_Capabilities* caps) override;
    void set_raster_capabilities(const ZT_Raster_Capabilities* caps) override;
    void set_linetype_capabilities(const ZT_Linetype_Capabilities* caps) override;
    void set_res_color_mem_capabilities(const ZT_ResColorMem_Capabilities* caps) override;
    void set_init_term_capabilities(const ZT_InitTerm_Capabilities* caps) override;
    void set_custom_capabilities(const ZT_Custom_Capabilities* caps) override;

    // A ZT_Std_Plotter_Capabilities holding copies of every part.
    ZT_Plotter_Capabilities* clone() const override;

  protected:
    // Protected so that outside code copies through clone rather than by construction; the
    // defaulted form copies the eight pointer members as ZT_Smart_Pointer copies them, and a
    // subclass may build its own copy constructor on it.
    ZT_Std_Plotter_Capabilities(const ZT_Std_Plotter_Capabilities&) = default;

  private:
    // One field per getter and setter pair, declared in the interface's order; null means that
    // part is absent.
    ZT_Smart_Pointer<ZT_Media_Capabilities> m_media;
    ZT_Smart_Pointer<ZT_Plotter_IO_Capabilities> m_io;
    ZT_Smart_Pointer<ZT_Pen_Capabilities> m_phys_pen;
    ZT_Smart_Pointer<ZT_Raster_Capabilities> m_raster;
    ZT_Smart_Pointer<ZT_Linetype_Capabilities> m_linetype;
    ZT_Smart_Pointer<ZT_ResColorMem_Capabilities> m_res_color_mem;
    ZT_Smart_Pointer<ZT_InitTerm_Capabilities> m_init_term;
    ZT_Smart_Pointer<ZT_Custom_Capabilities> m_custom;
};
