#include "platform/thread_serial_queue.h"

#include <pthread.h>

#include <utility>

#include "platform/autorelease_pool.h"

namespace serifane::platform {

namespace {

// The name debuggers and process listings show for the calling thread.
void nameThisThread(const std::string& label) {
#ifdef __APPLE__
  pthread_setname_np(label.c_str());
#else
  // Linux limits thread names to 15 characters; the end of a reverse-DNS label says the most.
  pthread_setname_np(pthread_self(), label.substr(label.size() > 15 ? label.size() - 15 : 0).c_str());
#endif
}

}  // namespace

ThreadSerialQueue::ThreadSerialQueue(const std::string& label) : worker_([this, label] { run(label); }) {}

ThreadSerialQueue::~ThreadSerialQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_one();
  worker_.join();
}

void ThreadSerialQueue::async(Task task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.push_back(std::move(task));
  }
  ready_.notify_one();
}

void ThreadSerialQueue::run(const std::string& label) {
  nameThisThread(label);
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (stopping_) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    runInAutoreleasePool(task);
  }
}

}  // namespace serifane::platform
