#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace serifane::testing {

// Runs `body` as the first process of a pid namespace of its own, with a /proc of that
// namespace, in a user namespace of its own so that no privilege is needed; there, process ids
// are given out from 2 up, and reuseProcessIdNext makes the next process take one again. Returns
// what body returns (or why it failed), or nothing when the system does not let a test make such
// namespaces. The processes body starts end with it.
std::optional<std::string> runInOwnPidNamespace(const std::function<std::string()>& body);

// Inside runInOwnPidNamespace: the next process started gets the identifier `pid`, which no
// process may hold. False when the system refuses.
bool reuseProcessIdNext(pid_t pid);

}  // namespace serifane::testing
