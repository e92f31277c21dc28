#include "fcp/ax_read.h"

#include <gtest/gtest.h>

#include "tests/fcp/short_answers.h"
#include "tests/fcp/sim_final_cut.h"

namespace serifane::fcp {
namespace {

using platform::AXError;
using sim::HostNode;
using sim::SimHost;
using namespace sim::build;
using testing::SimFinalCut;

// The host shows `node` as the only child of its only window.
struct ReadFixture : SimFinalCut {
  explicit ReadFixture(HostNode node) : SimFinalCut({window({std::move(node)})}) { host.setRecordsRequests(true); }

  platform::AXElementRef element() {
    auto app = accessibility.createApplicationElement(host.application()->processIdentifier());
    auto window = std::get<std::vector<platform::AXElementRef>>(*accessibility.copyAttributeValue(app, "AXWindows").value);
    auto element = children(accessibility, window.at(0)).at(0);
    host.clearRecordedRequests();
    return element;
  }

  std::vector<std::string> askedFor() {
    std::vector<std::string> names;
    for (const auto& request : host.recordedRequests()) names.push_back(request.name);
    return names;
  }
};

HostNode withAttribute(HostNode node, const std::string& name, platform::AXValue value) {
  node.attributes[name] = std::move(value);
  return node;
}

TEST(AxString, TurnsEveryFailureIntoTheEmptyText) {
  const struct {
    const char* name;
    HostNode node;
    std::optional<SimHost::Fault> fault;
    std::string expected;
  } rows[] = {
      {"a text attribute is read as it is", button("Play"), std::nullopt, "Play"},
      {"a number is not turned into digits", checkBox("Text Inspector"), std::nullopt, ""},
      {"an attribute the element lacks gives the empty text", element("AXGroup"), std::nullopt, ""},
      {"success without a value gives the empty text", button("Play"),
       SimHost::Fault{.role = {}, .request = "AXDescription", .error = AXError::success}, ""},
      {"a value that comes with an error code is ignored", button("Play"),
       SimHost::Fault{.role = {}, .request = "AXDescription", .error = AXError::failure, .deliversValueAnyway = true}, ""},
      {"an unanswered request gives the empty text", button("Play"),
       SimHost::Fault{.role = {}, .request = "AXDescription", .error = AXError::cannotComplete}, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ReadFixture fixture(row.node);
    auto element = fixture.element();
    if (row.fault) fixture.host.injectFault(*row.fault);
    const char* attribute = row.node.role == "AXCheckBox" ? "AXValue" : "AXDescription";
    EXPECT_EQ(axString(fixture.accessibility, element, attribute), row.expected);
  }
}

TEST(AxString, SetsTheTimeoutBeforeEveryRead) {
  ReadFixture fixture(button("Play"));
  auto element = fixture.element();
  fixture.accessibility.setMessagingTimeout(element, 5.0f);
  axString(fixture.accessibility, element, "AXRole");
  fixture.accessibility.setMessagingTimeout(element, 5.0f);
  children(fixture.accessibility, element);
  fixture.accessibility.setMessagingTimeout(element, 5.0f);
  axRect(fixture.accessibility, element);
  for (const auto& request : fixture.host.recordedRequests()) {
    EXPECT_FLOAT_EQ(request.timeout, 0.15f) << request.name;
  }
}

TEST(AxStrings, ReadsTheTextsInOneRequestUnderTheTimeoutEachEmptyOnItsOwnFailure) {
  const std::string_view asked[] = {"AXRole", "AXDescription", "AXValue"};
  const struct {
    const char* name;
    std::optional<SimHost::Fault> fault;
    std::vector<std::string> expected;
  } rows[] = {
      {"every text as read", std::nullopt, {"AXCheckBox", "Text Inspector", ""}},
      {"an attribute that fails is empty, the others are read",
       SimHost::Fault{.request = "AXDescription", .error = AXError::attributeUnsupported}, {"AXCheckBox", "", ""}},
      {"a value that comes with an error is ignored",
       SimHost::Fault{.request = "AXRole", .error = AXError::failure, .deliversValueAnyway = true},
       {"", "Text Inspector", ""}},
      {"an unanswered request leaves every text empty",
       SimHost::Fault{.request = "AXRole", .effect = sim::FaultEffect::slow, .delay = 1.0}, {"", "", ""}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ReadFixture fixture(checkBox("Text Inspector"));
    auto element = fixture.element();
    if (row.fault) fixture.host.injectFault(*row.fault);
    fixture.accessibility.setMessagingTimeout(element, 5.0f);
    EXPECT_EQ(axStrings(fixture.accessibility, element, asked), row.expected);
    const auto requests = fixture.host.recordedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].name, "AXRole+AXDescription+AXValue");
    EXPECT_FLOAT_EQ(requests[0].timeout, 0.15f);
  }
}

TEST(AxStrings, AnAnswerWithFewerValuesThanAskedFailsAsAWhole) {
  const std::string_view asked[] = {"AXRole", "AXDescription"};
  ReadFixture fixture(checkBox("Text Inspector"));
  const auto element = fixture.element();
  for (const std::size_t kept : {0u, 1u}) {
    SCOPED_TRACE(kept);
    testing::ShortAnswers answers(fixture.accessibility, kept);
    EXPECT_EQ(axStrings(answers, element, asked), (std::vector<std::string>{"", ""}));
  }
}

TEST(Children, ListsTheChildrenInOrderOrNothing) {
  ReadFixture fixture(group({button("a"), button("b"), button("c")}));
  auto element = fixture.element();
  std::vector<std::string> names;
  for (const auto& child : children(fixture.accessibility, element)) {
    names.push_back(axString(fixture.accessibility, child, "AXDescription"));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));

  fixture.host.injectFault({.role = {}, .request = "AXChildren", .error = AXError::success});
  EXPECT_TRUE(children(fixture.accessibility, element).empty()) << "success without a value";
  fixture.host.injectFault({.role = {}, .request = "AXChildren", .error = AXError::cannotComplete});
  EXPECT_TRUE(children(fixture.accessibility, element).empty()) << "an unanswered request";
  EXPECT_TRUE(children(fixture.accessibility, fixture.element()).size() == 3) << "faults were used up";
}

TEST(Children, AValueOfAnotherTypeGivesTheEmptyList) {
  ReadFixture fixture(withAttribute(group(), "AXChildren", std::string("not a list")));
  EXPECT_TRUE(children(fixture.accessibility, fixture.element()).empty());
}

TEST(AxRect, BuildsTheFrameFromPositionAndSize) {
  const auto box = [](double a, double b, bool point) {
    return point ? platform::AXValueBox::of(platform::AXPoint{a, b}) : platform::AXValueBox::of(platform::AXSize{a, b});
  };
  HostNode sizeless = withAttribute(element("AXButton"), "AXPosition", box(10, 20, true));
  HostNode swapped = withAttribute(withAttribute(element("AXButton"), "AXPosition", box(10, 20, false)), "AXSize",
                                   box(30, 40, true));
  HostNode textPosition =
      withAttribute(withAttribute(element("AXButton"), "AXPosition", std::string("10,20")), "AXSize", box(30, 40, false));
  HostNode flat = element("AXButton");
  flat.frame = sim::HostFrame{10, 20, 0, 22};
  HostNode inverted = element("AXButton");
  inverted.frame = sim::HostFrame{10, 20, -30, -40};
  HostNode framed = element("AXButton");
  framed.frame = sim::HostFrame{10, 20, 30, 40};

  const struct {
    const char* name;
    HostNode node;
    std::optional<geometry::Rect> expected;
    std::vector<std::string> asked;
  } rows[] = {
      {"a framed element gives its frame", framed, geometry::Rect{10, 20, 30, 40}, {"AXPosition", "AXSize"}},
      {"an unreadable position gives none without asking for the size", element("AXButton"), std::nullopt,
       {"AXPosition"}},
      {"a readable position with an unreadable size gives none", sizeless, std::nullopt, {"AXPosition", "AXSize"}},
      {"boxes of the wrong kind give none", swapped, std::nullopt, {"AXPosition", "AXSize"}},
      {"a position that is not a box gives none", textPosition, std::nullopt, {"AXPosition", "AXSize"}},
      {"a zero width is returned as such", flat, geometry::Rect{10, 20, 0, 22}, {"AXPosition", "AXSize"}},
      {"negative extents are returned unchanged", inverted, geometry::Rect{10, 20, -30, -40},
       {"AXPosition", "AXSize"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ReadFixture fixture(row.node);
    EXPECT_EQ(axRect(fixture.accessibility, fixture.element()), row.expected);
    EXPECT_EQ(fixture.askedFor(), row.asked);
  }
}

TEST(AxFrame, GivesWhatAxRectGivesInOneRequest) {
  const auto box = [](double a, double b, bool point) {
    return point ? platform::AXValueBox::of(platform::AXPoint{a, b}) : platform::AXValueBox::of(platform::AXSize{a, b});
  };
  HostNode framed = element("AXButton");
  framed.frame = sim::HostFrame{10, 20, 30, 40};
  HostNode inverted = element("AXButton");
  inverted.frame = sim::HostFrame{10, 20, -30, -40};
  const HostNode nodes[] = {
      framed,
      inverted,
      element("AXButton"),
      withAttribute(element("AXButton"), "AXPosition", box(10, 20, true)),
      withAttribute(withAttribute(element("AXButton"), "AXPosition", box(10, 20, false)), "AXSize", box(30, 40, true)),
  };
  for (const auto& node : nodes) {
    ReadFixture fixture(node);
    const auto element = fixture.element();
    const auto expected = axRect(fixture.accessibility, element);
    fixture.host.clearRecordedRequests();
    EXPECT_EQ(axFrame(fixture.accessibility, element), expected);
    EXPECT_EQ(fixture.askedFor(), std::vector<std::string>{"AXPosition+AXSize"});
  }
  ReadFixture shortAnswer(framed);
  const auto answered = shortAnswer.element();
  testing::ShortAnswers positionOnly(shortAnswer.accessibility, 1);
  EXPECT_EQ(axFrame(positionOnly, answered), std::nullopt) << "an answer with the position alone";
  ReadFixture busy(framed);
  const auto element = busy.element();
  busy.host.setBusy(true);
  EXPECT_EQ(axFrame(busy.accessibility, element), std::nullopt) << "an unanswered request";
}

}  // namespace
}  // namespace serifane::fcp
