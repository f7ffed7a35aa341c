// How a plotter is configured, in six parts. Getters and setters follow the
// rules of the capabilities: counted references out, copies kept in,
// ZT_Error 100 when a copy cannot be made.
#pragma once

#include "odrin/counted.h"
#include "odrin/custom_configuration.h"
#include "odrin/media_configuration.h"
#include "odrin/plain_sections.h"
#include "odrin/res_color_mem_configuration.h"
#include "odrin/smart_pointer.h"

class ZT_Plotter_Capabilities;

class ZT_Plotter_Configuration : public ZT_Counted {
  public:
    virtual ZT_Smart_Pointer<ZT_Media_Configuration> get_media_configuration() const = 0;
    virtual ZT_Smart_Pointer<ZT_Plotter_IO_Configuration> get_io_configuration() const = 0;
    virtual ZT_Smart_Pointer<ZT_ResColorMem_Configuration>
    get_res_color_mem_configuration() const = 0;
    virtual ZT_Smart_Pointer<ZT_InitTerm_Configuration> get_init_term_configuration() const = 0;
    virtual ZT_Smart_Pointer<ZT_Pen_Configuration> get_phys_pen_configuration() const = 0;
    virtual ZT_Smart_Pointer<ZT_Custom_Configurations> get_custom_configuration() const = 0;
    // A new configuration, owned by the caller (null when memory cannot be
    // had), that the capabilities accept: a deep copy of this one in which
    // every selection the capabilities do not offer is replaced by the
    // capabilities' default, and every offered custom item that is missing
    // is added with its default value. Items present are kept.
    virtual ZT_Plotter_Configuration* get_validated(const ZT_Plotter_Capabilities& caps) const = 0;
    // A new configuration of the capabilities' defaults: the first media
    // source and size (with the size's printable bounds), one copy, the
    // first resolution of the first resolution-colour-memory entry, and
    // every offered custom item with its default value.
    virtual ZT_Plotter_Configuration* get_default(const ZT_Plotter_Capabilities& caps) const = 0;

    virtual void set_media_configuration(const ZT_Media_Configuration* cfg) = 0;
    virtual void set_io_configuration(const ZT_Plotter_IO_Configuration* cfg) = 0;
    virtual void set_res_color_mem_configuration(const ZT_ResColorMem_Configuration* cfg) = 0;
    virtual void set_init_term_configuration(const ZT_InitTerm_Configuration* cfg) = 0;
    virtual void set_phys_pen_configuration(const ZT_Pen_Configuration* cfg) = 0;
    virtual void set_custom_configuration(const ZT_Custom_Configurations* cfg) = 0;

    // Deep copy, unheld and owned by the caller; null when memory cannot be
    // had.
    virtual ZT_Plotter_Configuration* clone() const = 0;
};

class ZT_Std_Plotter_Configuration : public ZT_Plotter_Configuration {
  public:
    ZT_Std_Plotter_Configuration() = default;
    ~ZT_Std_Plotter_Configuration() override;

    ZT_Smart_Pointer<ZT_Media_Configuration> get_media_configuration() const override;
    ZT_Smart_Pointer<ZT_Plotter_IO_Configuration> get_io_configuration() const override;
    ZT_Smart_Pointer<ZT_ResColorMem_Configuration> get_res_color_mem_configuration() const override;
    ZT_Smart_Pointer<ZT_InitTerm_Configuration> get_init_term_configuration() const override;
    ZT_Smart_Pointer<ZT_Pen_Configuration> get_phys_pen_configuration() const override;
    ZT_Smart_Pointer<ZT_Custom_Configurations> get_custom_configuration() const override;
    ZT_Plotter_Configuration* get_validated(const ZT_Plotter_Capabilities& caps) const override;
    ZT_Plotter_Configuration* get_default(const ZT_Plotter_Capabilities& caps) const override;

    void set_media_configuration(const ZT_Media_Configuration* cfg) override;
    void set_io_configuration(const ZT_Plotter_IO_Configuration* cfg) override;
    void set_res_color_mem_configuration(const ZT_ResColorMem_Configuration* cfg) override;
    void set_init_term_configuration(const ZT_InitTerm_Configuration* cfg) override;
    void set_phys_pen_configuration(const ZT_Pen_Configuration* cfg) override;
    void set_custom_configuration(const ZT_Custom_Configurations* cfg) override;

    // A ZT_Std_Plotter_Configuration holding copies of every part.
    ZT_Plotter_Configuration* clone() const override;

  protected:
    ZT_Std_Plotter_Configuration(const ZT_Std_Plotter_Configuration&) = default;

  private:
    ZT_Smart_Pointer<ZT_Media_Configuration> m_media;
    ZT_Smart_Pointer<ZT_Plotter_IO_Configuration> m_io;
    ZT_Smart_Pointer<ZT_ResColorMem_Configuration> m_res_color_mem;
    ZT_Smart_Pointer<ZT_InitTerm_Configuration> m_init_term;
    ZT_Smart_Pointer<ZT_Pen_Configuration> m_phys_pen;
    ZT_Smart_Pointer<ZT_Custom_Configurations> m_custom;
};
