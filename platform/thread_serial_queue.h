#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/scheduler.h"

namespace serifane::platform {

// A serial queue that is a thread of its own, named after the queue's label, each task run in an
// autorelease pool of its own (runInAutoreleasePool). Work still queued when the queue is
// destroyed is dropped; the task running then is waited for.
class ThreadSerialQueue final : public SerialQueue {
 public:
  explicit ThreadSerialQueue(const std::string& label);
  ~ThreadSerialQueue() override;
  ThreadSerialQueue(const ThreadSerialQueue&) = delete;
  ThreadSerialQueue& operator=(const ThreadSerialQueue&) = delete;

  void async(Task task) override;

 private:
  void run(const std::string& label);

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Task> tasks_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace serifane::platform
