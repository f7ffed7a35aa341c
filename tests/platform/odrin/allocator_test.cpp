/*
 * Checks the test allocator that new goes through. fail_allocation(k) makes the k-th next request
 * give null without running a constructor, and 0 turns this off. The allocator also counts
 * requests and live blocks and, once started, logs deleted addresses in order. The fixture resets
 * everything before and after each test.
 */
#include "counted_probe.h"

#include "odrin/alloc_testing.h"
#include "odrin/smart_pointer.h"

#include <gtest/gtest.h>

namespace alloc = odrin::alloc_testing;

namespace {

// Counts its constructor runs through the pointer it is given, so a test sees whether a failed
// allocation still constructed an object.
class Constructed : public ZT_Object {
  public:
    explicit Constructed(int* constructions) { ++*constructions; }
};

class Allocator : public ::testing::Test {
  protected:
    void SetUp() override { alloc::reset(); }
    void TearDown() override { alloc::reset(); }
};

TEST_F(Allocator, TheChosenAllocationYieldsNullWithoutConstructing) {
    constexpr int attempts = 4;
    // For example, with k = 2 the second of four requests gives null, and only three objects are
    // constructed.
    for (int k = 1; k <= attempts; ++k) {
        SCOPED_TRACE("failing allocation " + std::to_string(k));
        int constructions = 0;
        alloc::fail_allocation(k);
        std::vector<Constructed*> made;
        for (int i = 1; i <= attempts; ++i)
            made.push_back(new Constructed(&constructions));
        for (int i = 1; i <= attempts; ++i)
            EXPECT_EQ(made[i - 1] == nullptr, i == k) << "allocation " << i;
        EXPECT_EQ(constructions, attempts - 1);
        // Deleting the null entry does nothing, so the loop can delete every slot.
        for (Constructed* object : made)
            delete object;
    }
}

TEST_F(Allocator, ArraysGoThroughTheSameAllocator) {
    int constructions = 0;
    alloc::fail_allocation(1);
    // The whole array is one request: failing it makes new[] give null and no element is
    // constructed.
    Constructed* failed = new Constructed[3]{
        Constructed(&constructions), Constructed(&constructions), Constructed(&constructions)};
    EXPECT_EQ(failed, nullptr);
    EXPECT_EQ(constructions, 0);

    const std::size_t requests = alloc::allocation_requests();
    const std::size_t live = alloc::live_blocks();
    // Two Probes still take one request and one live block, and delete[] frees that block.
    Probe* probes = new Probe[2]{{nullptr, "a"}, {nullptr, "b"}};
    ASSERT_NE(probes, nullptr);
    EXPECT_EQ(alloc::allocation_requests(), requests + 1);
    EXPECT_EQ(alloc::live_blocks(), live + 1);
    delete[] probes;
    EXPECT_EQ(alloc::live_blocks(), live);
}

TEST_F(Allocator, CountsRequestsAndLiveBlocks) {
    const std::size_t live = alloc::live_blocks();
    Destruction_Log log;
    {
        ZT_Smart_Pointer<Probe> first(new Probe(&log, "first"));
        // Counting starts from this call, so the very next request, the one for "failed", is the
        // one that gives null.
        alloc::fail_allocation(1);
        ZT_Smart_Pointer<Probe> failed(new Probe(&log, "failed"));
        EXPECT_FALSE(failed);
        // The count is 2 because the fixture reset the counters: the request for "first" and the
        // failed one both count.
        EXPECT_EQ(alloc::allocation_requests(), 2u) << "failed requests count too";
        EXPECT_EQ(alloc::live_blocks(), live + 1);
    }
    EXPECT_EQ(alloc::live_blocks(), live);
}

TEST_F(Allocator, InjectionCanBeTurnedOffAndFailsOnlyOnce) {
    int constructions = 0;
    alloc::fail_allocation(1);
    // fail_allocation(0) cancels the earlier request to fail, so the next allocation succeeds.
    alloc::fail_allocation(0);
    Constructed* kept = new Constructed(&constructions);
    EXPECT_NE(kept, nullptr);

    alloc::fail_allocation(1);
    // A failure happens once: the request right after it succeeds again.
    Constructed* failed = new Constructed(&constructions);
    Constructed* after = new Constructed(&constructions);
    EXPECT_EQ(failed, nullptr);
    EXPECT_NE(after, nullptr);
    delete kept;
    delete after;
}

TEST_F(Allocator, DeletionLogKeepsTheOrderOfDeletions) {
    Destruction_Log log;
    Probe* media = new Probe(&log, "media");
    Probe* pens = new Probe(&log, "pens");
    Probe* raster = new Probe(&log, "raster");
    // This deletion happens before the log is started and is not recorded.
    delete new Probe(&log, "before the log");
    alloc::start_deletion_log();
    delete raster;
    delete pens;
    delete media;
    // The log holds addresses in the order of deletion, which here is the reverse of the order of
    // allocation.
    EXPECT_EQ(alloc::deletion_log(), (std::vector<const void*>{raster, pens, media}));
}

} // namespace
