// What the host tells a device about the document of a page.
#pragma once

#include "odrin/object.h"
#include "odrin/zt_string.h"

class ZT_Document_Info : public ZT_Object {
  public:
    ZT_Document_Info() = default;
    explicit ZT_Document_Info(const ZT_String& document_name, const ZT_String& title = {})
        : m_document_name(document_name), m_title(title) {}

    // The drawing being plotted: a Windows path or a bare name.
    const ZT_String& get_document_name() const noexcept { return m_document_name; }
    const ZT_String& get_title() const noexcept { return m_title; }

  private:
    ZT_String m_document_name;
    ZT_String m_title;
};
