#include "platform/autorelease_pool.h"

#import <Foundation/Foundation.h>

namespace serifane::platform {

void runInAutoreleasePool(const Task& task) {
  @autoreleasepool {
    task();
  }
}

}  // namespace serifane::platform
