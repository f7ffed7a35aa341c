/*
 * Tests ZT_Std_Abort_Progress. It answers query_cancel polls with 1 from a chosen poll on and
 * counts every poll. query_output_failed answers 0 and is only counted.
 */
#include "odrin/smart_pointer.h"
#include "odrin/std_abort_progress.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::int32_t> polls(ZT_Abort_Progress& abort, int count) {
    std::vector<std::int32_t> answers;
    for (int i = 0; i < count; ++i)
        answers.push_back(abort.query(ZT_Abort_Progress::query_cancel));
    return answers;
}

TEST(StdAbortProgress, CancelsFromTheNthPollOn) {
    ZT_Smart_Pointer<ZT_Std_Abort_Progress> abort(new ZT_Std_Abort_Progress);
    EXPECT_EQ(polls(*abort, 2), (std::vector<std::int32_t>{0, 0}));
    abort->cancel_at_poll(3);
    // The third poll after the call is the first to answer 1, while cancel_polls still counts all
    // six polls.
    EXPECT_EQ(polls(*abort, 4), (std::vector<std::int32_t>{0, 0, 1, 1}));
    EXPECT_TRUE(abort->is_cancelled());
    EXPECT_EQ(abort->cancel_polls(), 6);
}

TEST(StdAbortProgress, OtherQueriesNeitherCancelNorCountAsPolls) {
    ZT_Std_Abort_Progress abort;
    abort.cancel_at_poll(1);
    EXPECT_EQ(abort.query(ZT_Abort_Progress::query_output_failed), 0);
    EXPECT_EQ(abort.query(ZT_Abort_Progress::query_output_failed), 0);
    EXPECT_EQ(abort.query(1), 0);
    EXPECT_EQ(abort.output_failures(), 2);
    EXPECT_FALSE(abort.is_cancelled());

    // An argument of 0 withdraws a pending cancel, while cancel() makes the next poll answer 1.
    abort.cancel_at_poll(0);
    EXPECT_EQ(polls(abort, 3), (std::vector<std::int32_t>{0, 0, 0})) << "taken back";
    abort.cancel();
    EXPECT_EQ(polls(abort, 1), (std::vector<std::int32_t>{1})) << "the user's cancel";
}

} // namespace
