// Temporary objects: the wrappers FromHandle makes for handles that have no
// permanent object. One per handle and kind; each is deleted (with its handle
// member cleared first, so that nothing is destroyed with it) at the end of
// the modal run it was made in, or when the module unloads.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace mfc {

class TemporaryPoolBase {
  public:
    TemporaryPoolBase();
    TemporaryPoolBase(const TemporaryPoolBase&) = delete;
    TemporaryPoolBase& operator=(const TemporaryPoolBase&) = delete;
    virtual ~TemporaryPoolBase();
    // Deletes the objects made after the mark.
    virtual void delete_since(std::uint64_t mark) = 0;
};

// A count that every new temporary object of any kind takes the next value of.
std::uint64_t next_temporary_serial();
std::uint64_t current_temporary_serial();

// Deletes, in every pool, the temporaries made during its lifetime.
class TemporaryScope {
  public:
    TemporaryScope();
    TemporaryScope(const TemporaryScope&) = delete;
    TemporaryScope& operator=(const TemporaryScope&) = delete;
    ~TemporaryScope();

  private:
    std::uint64_t m_mark;
};

template <class Object, class Handle, Handle Object::*member>
class TemporaryPool : public TemporaryPoolBase {
  public:
    ~TemporaryPool() override { delete_since(0); }

    // The temporary object of the handle, made by `make` the first time.
    template <class Make> Object* get(Handle handle, Make make) {
        auto found = m_objects.find(handle);
        if (found != m_objects.end())
            return found->second.object.get();
        std::unique_ptr<Object> object = make();
        object.get()->*member = handle;
        Object* result = object.get();
        m_objects.emplace(handle, Entry{std::move(object), next_temporary_serial()});
        return result;
    }

    void delete_since(std::uint64_t mark) override {
        std::vector<std::unique_ptr<Object>> doomed;
        for (auto it = m_objects.begin(); it != m_objects.end();) {
            if (it->second.serial > mark) {
                it->second.object.get()->*member = Handle{};
                doomed.push_back(std::move(it->second.object));
                it = m_objects.erase(it);
            } else {
                ++it;
            }
        }
    }

  private:
    struct Entry {
        std::unique_ptr<Object> object;
        std::uint64_t serial;
    };
    std::map<Handle, Entry> m_objects;
};

} // namespace mfc
