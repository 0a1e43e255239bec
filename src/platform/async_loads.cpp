/*
 * Runs each load's decode and finish steps either at once or through two queues guarded by one
 * mutex. RunOrQueueLoad puts a job on the waiting queue and tells the active backend. Under SDL a
 * loader thread takes the job, decodes it off the game thread and moves it to the decoded queue,
 * and FinishDecodedLoads later runs its finish on the game thread. The headless backend drains the
 * waiting queue itself through CompleteLoads. The pending counter rises when a job is queued and
 * falls only after its finish runs, so it covers queued, decoding and decoded jobs alike.
 */
#include "platform/async_loads.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/platform_backend.h"
#include "platform/headless/headless.h"
#include "platform/window.h"

namespace {

// Either step may be empty; an empty function is skipped wherever a job runs.
struct Job {
  std::function<void()> decode;
  std::function<void()> finish;
};

struct Loader {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> waiting;  // not decoded yet
  std::deque<Job> decoded;  // waiting for the game thread
  std::vector<std::thread> workers;
  bool stopping = false;
  // Atomic so PendingAsyncLoads can read it without taking the mutex.
  std::atomic<int> pending{0};
  // 0 or 1 as stored by SetAsyncLoading; zero makes RunOrQueueLoad run both steps on the spot.
  int async_flag = 0;
};

Loader& L() {
  static Loader loader;
  return loader;
}

void WorkerLoop() {
  Loader& l = L();
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(l.mutex);
      // The predicate covers spurious wakeups; stopping is tested first, so a stop wins over
      // queued jobs, which StopAsyncLoads then drops.
      l.wake.wait(lock, [&] { return l.stopping || !l.waiting.empty(); });
      if (l.stopping) return;
      job = std::move(l.waiting.front());
      l.waiting.pop_front();
    }
    // Decoding runs unlocked, so the other worker and the game thread can queue and collect
    // meanwhile.
    if (job.decode) job.decode();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.decoded.push_back(std::move(job));
  }
}

void StartWorkers() {
  Loader& l = L();
  // Only StopAsyncLoads empties the vector, so after a stop the next wake starts two fresh
  // threads.
  if (!l.workers.empty()) return;
  l.stopping = false;
  for (int i = 0; i < 2; ++i) l.workers.emplace_back(WorkerLoop);
}

void FinishJob(Job& job) {
  if (job.finish) job.finish();
  L().pending.fetch_sub(1);
}

}  // namespace

void RunOrQueueLoad(std::function<void()> decode, std::function<void()> finish) {
  Loader& l = L();
  if (!l.async_flag) {
    if (decode) decode();
    if (finish) finish();
    return;
  }
  // Counted before the job becomes visible to a worker, so the count cannot fall before it has
  // risen.
  l.pending.fetch_add(1);
  std::lock_guard<std::mutex> lock(l.mutex);
  l.waiting.push_back(Job{std::move(decode), std::move(finish)});
  Platform().LoadQueued();
}

void PollAsyncLoads() { Platform().PollLoads(); }

void WakeLoadWorker() {
  StartWorkers();
  L().wake.notify_one();
}

void FinishDecodedLoads() {
  Loader& l = L();
  std::deque<Job> done;
  {
    std::lock_guard<std::mutex> lock(l.mutex);
    // Swapping out the whole queue keeps the lock short and lets finish steps run unlocked, so a
    // finish that queues another load does not block on the mutex.
    done.swap(l.decoded);
  }
  for (Job& job : done) FinishJob(job);
}

void StopAsyncLoads() {
  Loader& l = L();
  {
    std::lock_guard<std::mutex> lock(l.mutex);
    l.stopping = true;
  }
  l.wake.notify_all();
  // Joining first means no worker is still decoding or pushing into decoded when the queues are
  // cleared.
  for (auto& worker : l.workers) worker.join();
  l.workers.clear();
  std::lock_guard<std::mutex> lock(l.mutex);
  l.waiting.clear();
  l.decoded.clear();
  // Dropped jobs never run their finish, so the count is reset directly rather than counted down.
  l.pending = 0;
  l.stopping = false;
  l.async_flag = 0;
}

int SetAsyncLoading(int flag) {
  L().async_flag = flag ? 1 : 0;
  return 0;
}

int AsyncLoadingOn() { return L().async_flag; }

int PendingAsyncLoads() {
  Platform().LoadsCounted();
  return L().pending.load();
}

namespace headless {
// Takes up to count jobs from the waiting queue in order and runs both steps on the calling
// thread, returning early once the queue is empty; the decoded queue is not touched.
void CompleteLoads(int count) {
  Loader& l = L();
  while (count-- > 0) {
    Job job;
    {
      std::lock_guard<std::mutex> lock(l.mutex);
      if (l.waiting.empty()) return;
      job = std::move(l.waiting.front());
      l.waiting.pop_front();
    }
    if (job.decode) job.decode();
    FinishJob(job);
  }
}
}  // namespace headless
