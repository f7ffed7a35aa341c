// The error handler the framework hands to drivers and readers: it takes
// error records reported to it and keeps what it got.
#pragma once

#include "odrin/counted.h"
#include "odrin/exception.h"
#include "odrin/smart_pointer.h"
#include "odrin/zt_string.h"

#include <cstdint>
#include <vector>

class ZT_Error_Handler : public ZT_Counted {
  public:
    struct Report {
        std::int32_t code;
        int severity;
        ZT_String function_name;
        ZT_String detail;
    };

    ~ZT_Error_Handler() override;

    virtual void report_error(const ZT_Exception& error);
    const std::vector<Report>& get_reports() const noexcept { return m_reports; }

  private:
    std::vector<Report> m_reports;
};

// Reports a record to a handler, if there is one. A handler that cannot keep
// the report does not turn the caller's failure into an exception.
void zd_report_error(const ZT_Smart_Pointer<ZT_Error_Handler>& handler,
                     const ZT_Exception& error) noexcept;
