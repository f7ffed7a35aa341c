// Security attributes that let only a new file's owner open it.
#pragma once

#include "win32/file.h"
#include "win32/security.h"

class Owner_Only_Security {
  public:
    Owner_Only_Security();
    ~Owner_Only_Security();
    Owner_Only_Security(const Owner_Only_Security&) = delete;
    Owner_Only_Security& operator=(const Owner_Only_Security&) = delete;

    // Null, with the last error set, when the descriptor could not be made.
    SECURITY_ATTRIBUTES* get() noexcept { return descriptor_ != nullptr ? &attributes_ : nullptr; }

  private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{};
};
