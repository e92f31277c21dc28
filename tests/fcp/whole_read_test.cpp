#include "fcp/whole_read.h"

#include <gtest/gtest.h>

#include "tests/fcp/short_answers.h"
#include "tests/fcp/sim_final_cut.h"

namespace serifane::fcp {
namespace {

using platform::AXError;
using namespace sim::build;
using testing::SimFinalCut;

TEST(ReplyTo, TellsAnAnswerFromSilenceAndFromAnElementGone) {
  const struct {
    AXError error;
    Reply reply;
  } rows[] = {
      {AXError::success, Reply::answered},
      {AXError::noValue, Reply::answered},
      {AXError::attributeUnsupported, Reply::answered},
      {AXError::actionUnsupported, Reply::answered},
      {AXError::parameterizedAttributeUnsupported, Reply::answered},
      {AXError::notImplemented, Reply::answered},
      {AXError::cannotComplete, Reply::askAgain},
      {AXError::failure, Reply::askAgain},
      {AXError::invalidUIElement, Reply::lost},
      {AXError::apiDisabled, Reply::lost},
      {AXError::illegalArgument, Reply::lost},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.error));
    EXPECT_EQ(replyTo(row.error), row.reply);
  }
}

// The host shows a group of three buttons in its window; the read starts at the group.
struct WholeReadFixture : SimFinalCut {
  WholeReadFixture() : SimFinalCut({window({group({button("a"), button("b"), button("c")})})}) {
    const auto app = accessibility.createApplicationElement(host.application()->processIdentifier());
    const auto windows = std::get<std::vector<platform::AXElementRef>>(*accessibility.copyAttributeValue(app, "AXWindows").value);
    inner = std::get<std::vector<platform::AXElementRef>>(*accessibility.copyAttributeValue(windows.at(0), "AXChildren").value).at(0);
    host.setRecordsRequests(true);
  }
  platform::AXElementRef inner;
};

constexpr std::string_view kRoleAndDescription[] = {"AXRole", "AXDescription"};

TEST(WholeRead, AsksAgainUntilAnsweredWhileFinalCutProAnswersWithinTheSilenceLimit) {
  WholeReadFixture fixture;
  fixture.host.injectFault({.request = "AXChildren", .times = 3});
  WholeRead read(fixture.accessibility, fixture.clock);
  const auto inner = read.children(fixture.inner);
  ASSERT_TRUE(inner.has_value());
  EXPECT_EQ(inner->size(), 3u);
  EXPECT_EQ(fixture.host.recordedRequests().size(), 4u);
  for (const auto& request : fixture.host.recordedRequests()) EXPECT_FLOAT_EQ(request.timeout, 0.15f);

  const auto texts = read.texts(inner->at(1), kRoleAndDescription);
  EXPECT_EQ(texts, (std::vector<std::string>{"AXButton", "b"}));
  EXPECT_TRUE(read.isWhole());
}

TEST(WholeRead, OnceARequestIsNotAnsweredAsksNothingMore) {
  const struct {
    const char* name;
    sim::HostFault fault;
    ReadEnd end;
    std::size_t requests;
  } rows[] = {
      {"a request that keeps failing at once is asked kAttemptLimit times", {.times = -1}, ReadEnd::unanswered,
       static_cast<std::size_t>(kAttemptLimit)},
      {"a request Final Cut Pro keeps leaving unanswered is asked for a second",
       {.times = -1, .effect = sim::FaultEffect::slow, .delay = 1.0}, ReadEnd::unanswered, 7},
      {"an element that is gone is not asked again", {.error = AXError::invalidUIElement, .times = -1}, ReadEnd::lost,
       1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    WholeReadFixture fixture;
    fixture.host.injectFault(row.fault);
    WholeRead read(fixture.accessibility, fixture.clock);
    EXPECT_FALSE(read.children(fixture.inner).has_value());
    EXPECT_EQ(read.end(), row.end);
    EXPECT_EQ(fixture.host.recordedRequests().size(), row.requests);
    fixture.host.clearFaults();
    EXPECT_FALSE(read.texts(fixture.inner, kRoleAndDescription).has_value());
    EXPECT_EQ(fixture.host.recordedRequests().size(), row.requests) << "nothing asked once not whole";
  }
}

TEST(WholeRead, AnAnswerWithFewerValuesThanAskedIsNoAnswer) {
  WholeReadFixture fixture;
  testing::ShortAnswers answers(fixture.accessibility, 1);
  WholeRead read(answers, fixture.clock);
  EXPECT_FALSE(read.texts(fixture.inner, kRoleAndDescription).has_value());
  EXPECT_EQ(read.end(), ReadEnd::unanswered);
  EXPECT_EQ(fixture.host.recordedRequests().size(), static_cast<std::size_t>(kAttemptLimit)) << "asked again";
}

TEST(WholeRead, AnAnswerWithOneAttributeUnansweredIsAskedAgain) {
  WholeReadFixture fixture;
  fixture.host.injectFault({.request = "AXDescription"});
  WholeRead read(fixture.accessibility, fixture.clock);
  EXPECT_EQ(read.texts(fixture.inner, kRoleAndDescription), (std::vector<std::string>{"AXGroup", ""}));
  EXPECT_EQ(fixture.host.recordedRequests().size(), 2u);
}

}  // namespace
}  // namespace serifane::fcp
