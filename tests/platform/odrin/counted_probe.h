// Counted test objects that log their destruction.
#pragma once

#include "odrin/counted.h"

#include <string>
#include <vector>

using Destruction_Log = std::vector<std::string>;

class Probe : public ZT_Counted {
  public:
    Probe(Destruction_Log* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    ~Probe() override {
        if (m_log)
            m_log->push_back(m_name);
    }
    const std::string& name() const { return m_name; }

  private:
    Destruction_Log* m_log;
    std::string m_name;
};

// Deleted through a base pointer: only the virtual destructor reaches this.
class Derived_Probe : public Probe {
  public:
    Derived_Probe(Destruction_Log* log, std::string name) : Probe(log, name), m_log(log) {}
    ~Derived_Probe() override { m_log->push_back("derived part"); }

  private:
    Destruction_Log* m_log;
};
