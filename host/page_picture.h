// One page of a device between begin_picture and end_picture.
//
// A page that is left by a throw (while it is drawn) is ended as a
// cancelled page: the plot's abort object is cancelled and end_picture is
// called, so that the device lets go of the page at once and sends nothing
// of it; the error goes on to the caller. A page ends once: end_picture is
// not called again when it throws itself.
#pragma once

#include "odrin/plotter_device_data.h"
#include "odrin/std_abort_progress.h"

class ZT_Document_Info;

namespace plothost {

class Page_Picture {
  public:
    // begin_picture; its errors propagate, and a page that did not begin
    // is not ended.
    Page_Picture(ZT_Plotter_Device_Data& device, ZT_Document_Info& info,
                 ZT_Std_Abort_Progress& abort)
        : m_device(device), m_abort(abort) {
        m_device.begin_picture(&info);
    }

    // end_picture: the page goes to its output. Its errors propagate.
    void end() {
        m_ended = true;
        m_device.end_picture();
    }

    ~Page_Picture() {
        if (m_ended)
            return;
        m_abort.cancel();
        try {
            m_device.end_picture();
        } catch (...) {
            // The error that left the page is the one told.
        }
    }

    Page_Picture(const Page_Picture&) = delete;
    Page_Picture& operator=(const Page_Picture&) = delete;

  private:
    ZT_Plotter_Device_Data& m_device;
    ZT_Std_Abort_Progress& m_abort;
    bool m_ended = false;
};

} // namespace plothost
