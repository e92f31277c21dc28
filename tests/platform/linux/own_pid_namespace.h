#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace serifane::testing {

// What runInOwnPidNamespace came back with.
struct NamespaceRun {
  bool ran = false;
  // What the body returned (or why it failed); when it did not run, why the system refused.
  std::string text;
};

// Runs `body` as the first process of a pid namespace of its own, with a /proc of that
// namespace, in a user namespace of its own so that no privilege is needed; there, process ids
// are given out from 2 up, and reuseProcessIdNext makes the next process take one again. The
// processes body starts end with it. A system without user namespaces refuses, and so does a
// process whose forked child has threads (ThreadSanitizer's runtime starts one in it).
NamespaceRun runInOwnPidNamespace(const std::function<std::string()>& body);

// Inside runInOwnPidNamespace: the next process started gets the identifier `pid`, which no
// process may hold. False when the system refuses.
bool reuseProcessIdNext(pid_t pid);

}  // namespace serifane::testing
