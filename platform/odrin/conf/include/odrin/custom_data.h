// Values of custom configuration items: Long (signed 32-bit), Boolean or
// String.
//
// The typed getters on the base read any kind: a Long reads as Boolean
// "non-zero", a Boolean as Long 0 or 1, a String as 0 and false.
#pragma once

#include "odrin/section.h"
#include "odrin/zt_string.h"

#include <cstdint>

// The explicit values pin each kind's number, so reordering the enumerators would not renumber
// them; get_type reports one of these three.
enum class ZT_Custom_Data_Type : std::int32_t { Long = 0, Boolean = 1, String = 2 };

// Abstract value shared by counting: the configuration and capability items hold it through
// ZT_Smart_Pointer, and each concrete class below reports exactly one kind.
class ZT_Custom_Data : public ZT_Counted {
  public:
    virtual ZT_Custom_Data_Type get_type() const noexcept = 0;
    virtual std::int32_t get_long_value() const noexcept = 0;
    virtual bool get_boolean_value() const noexcept = 0;
    // Only the String kind overrides this, so a Long or a Boolean reads as an empty string; for
    // example, Long 5 gives empty, not "5".
    virtual ZT_String get_string_value() const { return {}; }
    // A new unheld copy of the same kind, or null when memory cannot be had.
    virtual ZT_Custom_Data* clone() const = 0;
};

template <class Derived> class ZT_Custom_Data_Of : public ZT_Custom_Data {
  public:
    // Copy-constructs the most derived object from *this, so a class gets clone just by naming
    // itself as Derived, as each class below does.
    ZT_Custom_Data* clone() const override {
        return new Derived(static_cast<const Derived&>(*this));
    }
};

class ZT_Std_Long_Custom_Data : public ZT_Custom_Data_Of<ZT_Std_Long_Custom_Data> {
  public:
    explicit ZT_Std_Long_Custom_Data(std::int32_t value = 0) noexcept : m_value(value) {}
    std::int32_t get_value() const noexcept { return m_value; }
    void set_value(std::int32_t value) noexcept { m_value = value; }

    ZT_Custom_Data_Type get_type() const noexcept override { return ZT_Custom_Data_Type::Long; }
    std::int32_t get_long_value() const noexcept override { return m_value; }
    // Any non-zero value reads true, negative ones included: -1 gives true and 0 gives false.
    bool get_boolean_value() const noexcept override { return m_value != 0; }

  private:
    std::int32_t m_value;
};

class ZT_Std_Boolean_Custom_Data : public ZT_Custom_Data_Of<ZT_Std_Boolean_Custom_Data> {
  public:
    explicit ZT_Std_Boolean_Custom_Data(bool value = false) noexcept : m_value(value) {}
    bool get_value() const noexcept { return m_value; }
    void set_value(bool value) noexcept { m_value = value; }

    ZT_Custom_Data_Type get_type() const noexcept override { return ZT_Custom_Data_Type::Boolean; }
    // True reads 1 and false reads 0, so a Boolean read as a Long and back gives the same value.
    std::int32_t get_long_value() const noexcept override { return m_value ? 1 : 0; }
    bool get_boolean_value() const noexcept override { return m_value; }

  private:
    bool m_value;
};

class ZT_Std_String_Custom_Data : public ZT_Custom_Data_Of<ZT_Std_String_Custom_Data> {
  public:
    ZT_Std_String_Custom_Data() = default;
    explicit ZT_Std_String_Custom_Data(const ZT_String& value) : m_value(value) {}
    const ZT_String& get_value() const noexcept { return m_value; }
    void set_value(const ZT_String& value) { m_value = value; }

    ZT_Custom_Data_Type get_type() const noexcept override { return ZT_Custom_Data_Type::String; }
    std::int32_t get_long_value() const noexcept override { return 0; }
    bool get_boolean_value() const noexcept override { return false; }
    ZT_String get_string_value() const override { return m_value; }

  private:
    ZT_String m_value;
};
