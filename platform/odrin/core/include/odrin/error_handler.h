// The error handler the framework hands to drivers and readers: it takes
// error records reported to it and keeps what it got.
#pragma once

#include "odrin/counted.h"
#include "odrin/exception.h"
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
