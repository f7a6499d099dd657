#include <gtest/gtest.h>

#include "QtAnalyticsTransport.h"

namespace quorelle {
namespace {

struct StatusCase {
    int status;
    UploadOutcome outcome;
};

class UploadOutcomeTest : public testing::TestWithParam<StatusCase> {};

// Only a refusal that no later attempt can change drops events; throttling, timeouts, server
// faults and no answer at all (status 0) keep them for a retry.
TEST_P(UploadOutcomeTest, DropsEventsOnlyWhenRetryingCannotHelp) {
    EXPECT_EQ(QtAnalyticsTransport::outcomeOf(GetParam().status), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(HttpStatuses, UploadOutcomeTest,
                         testing::Values(StatusCase{200, UploadOutcome::delivered},
                                         StatusCase{204, UploadOutcome::delivered},
                                         StatusCase{0, UploadOutcome::failed},
                                         StatusCase{301, UploadOutcome::failed},
                                         StatusCase{400, UploadOutcome::rejected},
                                         StatusCase{401, UploadOutcome::rejected},
                                         StatusCase{408, UploadOutcome::failed},
                                         StatusCase{413, UploadOutcome::rejected},
                                         StatusCase{429, UploadOutcome::failed},
                                         StatusCase{500, UploadOutcome::failed},
                                         StatusCase{503, UploadOutcome::failed}));

}  // namespace
}  // namespace quorelle
