#pragma once

#include <cstdlib>

namespace serifane::fuzz {

// A broken invariant ends the run, so libFuzzer keeps the input that broke it.
inline void check(bool invariant) {
  if (!invariant) std::abort();
}

}  // namespace serifane::fuzz
