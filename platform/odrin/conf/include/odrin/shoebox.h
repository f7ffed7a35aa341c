// The shoebox carries what the host hands a plot besides its configuration.
// Its host part (the Drafton shoebox) names the plot's output, the port that
// receives the output when the output name has no file part, and the
// abort/progress object of the plot.
//
// Copies share the abort/progress object: it is the host's one object of
// the plot, not a setting.
#pragma once

#include "odrin/abort_progress.h"
#include "odrin/section.h"
#include "odrin/smart_pointer.h"
#include "odrin/zt_string.h"

#include <utility>

class ZT_Drafton_Shoebox : public ZT_Section<ZT_Drafton_Shoebox> {
  public:
    ZT_Drafton_Shoebox() = default;
    explicit ZT_Drafton_Shoebox(const ZT_String& output_name) : m_output_name(output_name) {}

    // Windows path of the output file, or a folder (ending in a separator)
    // when the output goes to the port.
    const ZT_String& get_output_name() const noexcept { return m_output_name; }
    void set_output_name(const ZT_String& name) { m_output_name = name; }
    const ZT_String& get_port_name() const noexcept { return m_port_name; }
    void set_port_name(const ZT_String& name) { m_port_name = name; }

    // Plain pointer, valid while this shoebox (or a copy) lives; null when
    // the host gave none.
    ZT_Abort_Progress* get_abort_object() const noexcept { return m_abort.get(); }
    void set_abort_object(ZT_Smart_Pointer<ZT_Abort_Progress> abort) noexcept {
        m_abort = std::move(abort);
    }

  private:
    ZT_String m_output_name;
    ZT_String m_port_name;
    ZT_Smart_Pointer<ZT_Abort_Progress> m_abort;
};

class ZT_Shoebox : public ZT_Section<ZT_Shoebox> {
  public:
    // Null until one is placed.
    ZT_Smart_Pointer<ZT_Drafton_Shoebox> get_drafton_shoebox() const noexcept { return m_drafton; }
    // Keeps a copy (null clears); ZT_Error 100 when it cannot be made.
    void set_drafton_shoebox(const ZT_Drafton_Shoebox* drafton);

    // Deep: the copy holds its own host part (which shares the abort object).
    ZT_Shoebox* clone() const override;

  private:
    ZT_Smart_Pointer<ZT_Drafton_Shoebox> m_drafton;
};
