/*
 * Tests ZT_Smart_Pointer over counted objects whose reference counts SPMP keeps. Each holder adds
 * one reference, and copies and assignments add more. A move hands its reference over, and
 * releasing the last reference deletes the object. Probe objects write their destruction into a
 * Destruction_Log, so the tests see when deletion happens and in what order. The ReferencePool
 * tests call SPMP directly.
 */
#include "counted_probe.h"

#include "odrin/smart_pointer.h"

#include <gtest/gtest.h>

namespace {

std::int32_t count_of(const ZT_Counted* object) {
    return SPMP::reference_count(object);
}

TEST(SmartPointer, EachHolderHoldsOneReferenceAndTheLastOneDeletes) {
    Destruction_Log log;
    Probe* object = new Probe(&log, "object");
    ASSERT_NE(object, nullptr);
    // An object starts with a count of 0 and the first holder makes it 1.
    EXPECT_EQ(count_of(object), 0) << "a fresh object is held by nobody";
    {
        ZT_Smart_Pointer<Probe> first(object);
        EXPECT_EQ(count_of(object), 1);
        {
            ZT_Smart_Pointer<Probe> copy = first;
            ZT_Smart_Pointer<Probe> assigned;
            assigned = copy;
            // first, copy and assigned each hold one reference.
            EXPECT_EQ(count_of(object), 3);
            ZT_Smart_Pointer<Probe> moved = std::move(copy);
            EXPECT_EQ(copy.get(), nullptr);
            EXPECT_EQ(count_of(object), 3) << "a move hands the reference over";
        }
        EXPECT_EQ(count_of(object), 1);
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, Destruction_Log{"object"});
}

TEST(SmartPointer, DeletesThroughTheVirtualDestructor) {
    Destruction_Log log;
    {
        ZT_Smart_Pointer<Derived_Probe> derived(new Derived_Probe(&log, "base part"));
        ZT_Smart_Pointer<Probe> base = derived;
        // A Derived_Probe holder converts into holders of its bases. root takes derived's
        // reference by move, so the count is 2, held by base and root.
        ZT_Smart_Pointer<ZT_Counted> root = std::move(derived);
        EXPECT_EQ(count_of(base.get()), 2);
        base.reset();
        EXPECT_TRUE(log.empty());
    }
    // The object is released through a ZT_Counted holder, yet the derived part is destroyed first
    // and then the base part.
    EXPECT_EQ(log, (Destruction_Log{"derived part", "base part"}));
}

TEST(SmartPointer, ResetReleasesTheOldObjectAndHoldsTheNewOne) {
    Destruction_Log log;
    ZT_Smart_Pointer<Probe> holder(new Probe(&log, "old"));
    Probe* next = new Probe(&log, "new");
    holder.reset(next);
    EXPECT_EQ(log, Destruction_Log{"old"});
    EXPECT_EQ(count_of(next), 1);

    // Resetting to the held object and assigning a holder to itself must leave the count at 1. If
    // they dropped the old reference first, the object would be deleted while still held.
    holder.reset(holder.get());
    holder = holder;
    EXPECT_EQ(log, Destruction_Log{"old"}) << "resetting to the same object keeps it";
    EXPECT_EQ(count_of(next), 1);

    holder = nullptr;
    EXPECT_EQ(log, (Destruction_Log{"old", "new"}));
    holder.reset();
    EXPECT_FALSE(holder);
}

class Holder {
  public:
    explicit Holder(Probe* object) : m_object(object) {}
    // Returns a copy, which is one more reference that the caller releases.
    ZT_Smart_Pointer<Probe> get_object() const { return m_object; }

  private:
    ZT_Smart_Pointer<Probe> m_object;
};

std::int32_t count_inside(ZT_Smart_Pointer<Probe> by_value) {
    return count_of(by_value.get());
}

TEST(SmartPointer, GettersAndByValueArgumentsReleaseWhatTheyTook) {
    Destruction_Log log;
    Holder holder(new Probe(&log, "held"));
    const ZT_Smart_Pointer<Probe> taken = holder.get_object();
    EXPECT_EQ(count_of(taken.get()), 2);
    EXPECT_EQ(count_inside(taken), 3);
    // The returned holder becomes the parameter itself, so the count inside is 3 (the member,
    // taken and the parameter), not 4.
    EXPECT_EQ(count_inside(holder.get_object()), 3)
        << "the returned reference is the argument itself";
    EXPECT_EQ(count_of(taken.get()), 2);
    EXPECT_TRUE(log.empty());
}

TEST(ReferencePool, DropAnswersWhetherTheObjectIsStillHeld) {
    Destruction_Log log;
    Probe object(&log, "on the stack");
    SPMP::add_reference(&object);
    SPMP::add_reference(&object);
    // drop_reference answers true while holders remain: going from 2 to 1 gives true and from 1 to
    // 0 gives false. It does not delete, as the stack object here shows.
    EXPECT_TRUE(SPMP::drop_reference(&object));
    EXPECT_FALSE(SPMP::drop_reference(&object));
    // Dropping from a count of 0 answers false and leaves the count at 0.
    EXPECT_FALSE(SPMP::drop_reference(&object)) << "dropping from an unheld object";
    EXPECT_EQ(count_of(&object), 0);
}

TEST(ReferencePool, ACopyStartsUnheldAndAssignmentKeepsTheTargetsHolders) {
    Destruction_Log log;
    ZT_Smart_Pointer<Probe> original(new Probe(&log, "original"));
    // Copy construction starts the copy with no holders. Assigning into *target keeps target's own
    // count of 1.
    Probe copy(*original);
    EXPECT_EQ(count_of(&copy), 0);

    ZT_Smart_Pointer<Probe> target(new Probe(&log, "target"));
    *target = copy;
    EXPECT_EQ(count_of(target.get()), 1);
}

} // namespace
