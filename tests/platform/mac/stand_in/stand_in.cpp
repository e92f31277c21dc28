#include "tests/platform/mac/stand_in/stand_in.h"

#include <gtest/gtest.h>

#include "tests/platform/mac/stand_in/objects.h"

namespace serifane::mac::standin {

namespace {

class ReferenceCheck final : public ::testing::EmptyTestEventListener {
  // Listeners hear of a test's end in the reverse order of their addition, so this runs before the
  // result is printed and a problem fails the test it belongs to.
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const auto& problem : finishTest()) ADD_FAILURE() << "Apple's C interface as the test used it: " << problem;
  }
};

}  // namespace

std::vector<std::string> problems() { return ledger().problems(); }

std::size_t objectsMade() { return ledger().made(); }

std::vector<std::string> finishTest() {
  releasePreferences();
  const auto observers = forgetFontsAndObservers();
  const auto handlers = forgetHandlersAndHotKeys();
  auto found = ledger().problems();
  found.insert(found.end(), observers.begin(), observers.end());
  found.insert(found.end(), handlers.begin(), handlers.end());
  ledger().reset();
  return found;
}

void checkReferencesAfterEveryTest() { ::testing::UnitTest::GetInstance()->listeners().Append(new ReferenceCheck); }

}  // namespace serifane::mac::standin
