#pragma once

// Process handles: pidfd_open, pidfd_send_signal. glibc 2.36 declares them without C linkage.
extern "C" {
#include <sys/pidfd.h>
}
