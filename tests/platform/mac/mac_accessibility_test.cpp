#include "platform/mac/mac_accessibility.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/mac/ax_values.h"
#include "platform/mac/cf_text.h"
#include "platform/sim/virtual_scheduler.h"
#include "simhost/host_builder.h"
#include "tests/platform/mac/adapter_accessibility.h"
#include "tests/platform/mac/stand_in/stand_in.h"

namespace serifane::mac {
namespace {

using platform::AXCopyResult;
using platform::AXError;
using platform::AXValueBox;

// An element of the scripted process, known by its number.
struct NumberedElement final : platform::AXElement {
  explicit NumberedElement(int number_) : number(number_) {}
  int number;
};

platform::AXElementRef numbered(int number) { return std::make_shared<NumberedElement>(number); }

// A value as text, so that values of every kind compare.
std::string describe(const platform::AXValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return "text \"" + *text + "\"";
  if (const auto* number = std::get_if<double>(&value)) return "number " + std::to_string(*number);
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "Boolean true" : "Boolean false";
  if (std::holds_alternative<platform::AXElementRef>(value)) return "an element";
  if (const auto* list = std::get_if<std::vector<platform::AXElementRef>>(&value)) {
    return std::to_string(list->size()) + " elements";
  }
  const auto& box = std::get<AXValueBox>(value);
  std::string text = "box of type " + std::to_string(static_cast<int>(box.type));
  for (double part : box.payload) text += " " + std::to_string(part);
  return text;
}

int numberOf(const platform::AXElementRef& element) {
  const auto* found = dynamic_cast<const NumberedElement*>(element.get());
  return found != nullptr ? found->number : -1;
}

// The other process as a script: every request gets the answer set for it, and is recorded.
struct ScriptedAccessibility final : platform::Accessibility {
  bool isProcessTrusted() const override { return trusted; }
  bool isProcessTrustedWithOptions(bool prompt) override {
    prompts.push_back(prompt);
    return trusted;
  }
  platform::AXElementRef createApplicationElement(platform::ProcessId pid) override { return numbered(pid); }
  AXError setMessagingTimeout(const platform::AXElementRef& element, float seconds) override {
    requests.push_back("timeout " + std::to_string(numberOf(element)) + " " + std::to_string(seconds));
    return answer.error;
  }
  AXCopyResult copyAttributeValue(const platform::AXElementRef& element, std::string_view attribute) override {
    requests.push_back("copy " + std::to_string(numberOf(element)) + " " + std::string(attribute));
    return answer;
  }
  platform::AXMultipleCopyResult copyMultipleAttributeValues(const platform::AXElementRef& element,
                                                             std::span<const std::string_view> attributes) override {
    std::string request = "copy " + std::to_string(numberOf(element));
    for (const auto attribute : attributes) request += " " + std::string(attribute);
    requests.push_back(request);
    return multipleAnswer;
  }
  AXError performAction(const platform::AXElementRef& element, std::string_view action) override {
    requests.push_back("action " + std::to_string(numberOf(element)) + " " + std::string(action));
    return answer.error;
  }
  bool isEqual(const platform::AXElementRef& a, const platform::AXElementRef& b) const override {
    return numberOf(a) == numberOf(b);
  }

  bool trusted = true;
  std::vector<bool> prompts;
  AXCopyResult answer{AXError::success, std::nullopt};
  platform::AXMultipleCopyResult multipleAnswer{AXError::success, {}};
  std::vector<std::string> requests;
};

struct AdapterFixture {
  ScriptedAccessibility process;
  standin::AccessibilityBackend backend{process};
  MacAccessibility adapter;
  platform::AXElementRef application = adapter.createApplicationElement(7);

  AXCopyResult copy(AXCopyResult answer) {
    process.answer = std::move(answer);
    return adapter.copyAttributeValue(application, "AXValue");
  }
};

TEST(MacAccessibility, ConvertsEachKindOfValue) {
  const struct {
    const char* name;
    platform::AXValue value;
  } rows[] = {
      {"text, in UTF-8", std::string("字体系列")},
      {"empty text", std::string()},
      {"a number", 3.5},
      {"a Boolean true stays a Boolean", true},
      {"a Boolean false stays a Boolean", false},
      {"an empty list of elements", std::vector<platform::AXElementRef>{}},
      {"a point", AXValueBox::of(platform::AXPoint{1100, 150.5})},
      {"a size", AXValueBox::of(platform::AXSize{200, 22})},
      {"a rectangle", AXValueBox{platform::AXValueType::cgRect, {10, 20, 30, 40}}},
      {"a range", AXValueBox{platform::AXValueType::cfRange, {3, 9, 0, 0}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    AdapterFixture fixture;
    const AXCopyResult result = fixture.copy({AXError::success, row.value});
    EXPECT_EQ(result.error, AXError::success);
    ASSERT_TRUE(result.value.has_value());
    EXPECT_EQ(describe(*result.value), describe(row.value));
  }
}

TEST(MacAccessibility, ElementsComeBackAsElementsOfTheSameProcess) {
  AdapterFixture fixture;
  const AXCopyResult result = fixture.copy({AXError::success, std::vector{numbered(1), numbered(2)}});
  const auto& elements = std::get<std::vector<platform::AXElementRef>>(*result.value);
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_TRUE(fixture.adapter.isEqual(elements[0], elements[0]));
  EXPECT_FALSE(fixture.adapter.isEqual(elements[0], elements[1]));

  fixture.process.requests.clear();
  EXPECT_EQ(fixture.adapter.performAction(elements[1], "AXPress"), AXError::success);
  EXPECT_EQ(fixture.process.requests, std::vector<std::string>{"action 2 AXPress"});

  const AXCopyResult single = fixture.copy({AXError::success, numbered(5)});
  fixture.adapter.setMessagingTimeout(std::get<platform::AXElementRef>(*single.value), 0.25f);
  EXPECT_EQ(fixture.process.requests.back(), "timeout 5 0.250000");
}

TEST(MacAccessibility, PassesErrorCodesOnWithoutTheirValues) {
  const struct {
    const char* name;
    AXCopyResult answer;
  } rows[] = {
      {"an unanswered request", {AXError::cannotComplete, std::nullopt}},
      {"an attribute the element lacks", {AXError::attributeUnsupported, std::nullopt}},
      {"an attribute without a value", {AXError::noValue, std::nullopt}},
      {"a missing permission", {AXError::apiDisabled, std::nullopt}},
      {"a failure that comes with a value", {AXError::failure, std::string("stale")}},
      {"a failure that comes with a list of elements", {AXError::failure, std::vector{numbered(1)}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    AdapterFixture fixture;
    const AXCopyResult result = fixture.copy(row.answer);
    EXPECT_EQ(result.error, row.answer.error);
    EXPECT_FALSE(result.value.has_value());
  }
}

TEST(MacAccessibility, AValueThePortCannotHoldComesBackAsNoValue) {
  AdapterFixture fixture;
  const AXCopyResult boxedError =
      fixture.copy({AXError::success, AXValueBox{static_cast<platform::AXValueType>(kAXValueTypeAXError), {}}});
  EXPECT_EQ(boxedError.error, AXError::success);
  EXPECT_FALSE(boxedError.value.has_value()) << "a box of an error";

  const auto text = cfStringOf("Helvetica");
  const void* items[] = {text.get()};
  const auto strings = CFRef<CFArrayRef>::adopt(CFArrayCreate(kCFAllocatorDefault, items, 1, &kCFTypeArrayCallBacks));
  EXPECT_FALSE(portValueOf(strings.get()).has_value()) << "a list of text";
  const auto options = CFRef<CFDictionaryRef>::adopt(CFDictionaryCreate(
      kCFAllocatorDefault, items, items, 1, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  EXPECT_FALSE(portValueOf(options.get()).has_value()) << "a dictionary";
}

TEST(MacAccessibility, SuccessWithoutAValueGivesNoValue) {
  AdapterFixture fixture;
  const AXCopyResult result = fixture.copy({AXError::success, std::nullopt});
  EXPECT_EQ(result.error, AXError::success);
  EXPECT_FALSE(result.value.has_value());
}

TEST(MacAccessibility, ReadsSeveralAttributesInOneRequestEachWithItsOwnResult) {
  AdapterFixture fixture;
  fixture.process.multipleAnswer = {AXError::success,
                                    {{AXError::success, std::string("AXMenuItem")},
                                     {AXError::attributeUnsupported, std::nullopt},
                                     {AXError::success, std::nullopt},
                                     {AXError::success, std::vector{numbered(4), numbered(5)}},
                                     {AXError::noValue, std::nullopt}}};
  const std::string_view attributes[] = {"AXRole", "AXTitle", "AXValue", "AXChildren", "AXDescription"};
  const auto result = fixture.adapter.copyMultipleAttributeValues(fixture.application, attributes);
  EXPECT_EQ(fixture.process.requests,
            std::vector<std::string>{"copy 7 AXRole AXTitle AXValue AXChildren AXDescription"});
  ASSERT_EQ(result.error, AXError::success);
  ASSERT_EQ(result.results.size(), 5u);
  const std::pair<AXError, std::string> expected[] = {{AXError::success, "text \"AXMenuItem\""},
                                                      {AXError::attributeUnsupported, ""},
                                                      {AXError::success, ""},
                                                      {AXError::success, "2 elements"},
                                                      {AXError::noValue, ""}};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(attributes[i]);
    EXPECT_EQ(result.results[i].error, expected[i].first);
    EXPECT_EQ(result.results[i].value ? describe(*result.results[i].value) : "", expected[i].second);
  }
}

TEST(MacAccessibility, AFailedReadOfSeveralAttributesGivesItsErrorAlone) {
  for (const AXError error : {AXError::cannotComplete, AXError::apiDisabled, AXError::invalidUIElement}) {
    SCOPED_TRACE(static_cast<int>(error));
    AdapterFixture fixture;
    fixture.process.multipleAnswer = {error, {}};
    const std::string_view attributes[] = {"AXRole", "AXTitle"};
    const auto result = fixture.adapter.copyMultipleAttributeValues(fixture.application, attributes);
    EXPECT_EQ(result.error, error);
    EXPECT_TRUE(result.results.empty());
  }
  {
    // The platform's array holds fewer places than attributes were asked for: none is read past it.
    AdapterFixture fixture;
    fixture.process.multipleAnswer = {AXError::success, {{AXError::success, std::string("AXMenuItem")}}};
    const std::string_view attributes[] = {"AXRole", "AXTitle"};
    const auto result = fixture.adapter.copyMultipleAttributeValues(fixture.application, attributes);
    EXPECT_EQ(result.error, AXError::failure);
    EXPECT_TRUE(result.results.empty());
  }
  AdapterFixture fixture;
  EXPECT_EQ(fixture.adapter.copyMultipleAttributeValues(fixture.application, {}).error, AXError::illegalArgument);
  const std::string_view role[] = {"AXRole"};
  EXPECT_EQ(fixture.adapter.copyMultipleAttributeValues(numbered(7), role).error, AXError::illegalArgument);
  EXPECT_TRUE(fixture.process.requests.empty());
}

// Final Cut Pro, simulated, stalling: every kind of request through the adapter comes back at its
// timeout with cannotComplete, the port's "no answer in time", which the bridge asks again.
TEST(MacAccessibility, ARequestThatTimesOutIsOneThatCannotComplete) {
  sim::VirtualClock clock;
  sim::VirtualScheduler scheduler{clock};
  sim::SimWorkspace workspace{scheduler};
  sim::SimHost host{workspace, clock, {sim::build::window({sim::build::button("Play")})}};
  host.start();
  testing::AdapterAccessibility accessibility{host};
  const auto application = accessibility.createApplicationElement(host.application()->processIdentifier());
  ASSERT_EQ(accessibility.setMessagingTimeout(application, 0.15f), AXError::success);
  host.stallAt(0, 10);
  const std::string_view roleAndTitle[] = {"AXRole", "AXTitle"};
  const struct {
    const char* name;
    std::function<AXError()> request;
  } rows[] = {
      {"a read of one attribute", [&] { return accessibility.copyAttributeValue(application, "AXWindows").error; }},
      {"a read of several attributes",
       [&] { return accessibility.copyMultipleAttributeValues(application, roleAndTitle).error; }},
      {"an action", [&] { return accessibility.performAction(application, "AXRaise"); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const double start = clock.uptime();
    EXPECT_EQ(row.request(), AXError::cannotComplete);
    EXPECT_NEAR(clock.uptime() - start, 0.15, 1e-6) << "at the timeout set through the adapter";
  }
}

TEST(MacAccessibility, ActionsAndTimeoutsReachTheElementWithTheirResult) {
  AdapterFixture fixture;
  fixture.process.answer.error = AXError::actionUnsupported;
  EXPECT_EQ(fixture.adapter.performAction(fixture.application, "AXCancel"), AXError::actionUnsupported);
  fixture.process.answer.error = AXError::success;
  EXPECT_EQ(fixture.adapter.setMessagingTimeout(fixture.application, 0.15f), AXError::success);
  EXPECT_EQ(fixture.process.requests, (std::vector<std::string>{"action 7 AXCancel", "timeout 7 0.150000"}));
}

TEST(MacAccessibility, AsksForTheTrustWithThePromptOptionAsGiven) {
  AdapterFixture fixture;
  fixture.process.trusted = false;
  EXPECT_FALSE(fixture.adapter.isProcessTrusted());
  EXPECT_FALSE(fixture.adapter.isProcessTrustedWithOptions(true));
  fixture.process.trusted = true;
  EXPECT_TRUE(fixture.adapter.isProcessTrustedWithOptions(false));
  EXPECT_EQ(fixture.process.prompts, (std::vector<bool>{true, false}));
}

TEST(MacAccessibility, RefusesElementsItDidNotMake) {
  AdapterFixture fixture;
  const auto foreign = numbered(7);
  EXPECT_EQ(fixture.adapter.setMessagingTimeout(foreign, 0.15f), AXError::illegalArgument);
  EXPECT_EQ(fixture.adapter.copyAttributeValue(foreign, "AXRole").error, AXError::illegalArgument);
  EXPECT_EQ(fixture.adapter.performAction(nullptr, "AXPress"), AXError::illegalArgument);
  EXPECT_FALSE(fixture.adapter.isEqual(foreign, fixture.application));
  EXPECT_TRUE(fixture.process.requests.empty());
}

TEST(MacAccessibility, HoldsAnElementExactlyAsLongAsThePortDoes) {
  AdapterFixture fixture;
  platform::AXElementRef kept = std::get<platform::AXElementRef>(*fixture.copy({AXError::success, numbered(3)}).value);
  platform::AXElementRef copy = kept;
  fixture.application.reset();
  kept.reset();
  const auto held = standin::problems();
  ASSERT_EQ(held.size(), 1u) << "the element still in use is the one reference held";
  EXPECT_NE(held[0].find("AXUIElementCopyAttributeValue(AXValue)"), std::string::npos) << held[0];
  copy.reset();
  EXPECT_TRUE(standin::problems().empty());
}

}  // namespace
}  // namespace serifane::mac
