#include "search/text_folding.h"
#include <gtest/gtest.h>
TEST(Folding, Smoke) { EXPECT_EQ(serifane::compactQueryString("  SF-Pro Display "), "sfprodisplay"); }
