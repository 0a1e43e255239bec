#pragma once
// Background loading shared by the image, sound and model loaders. While the switch is on, a load
// queues its decode for a loader thread and its finish (uploads to the GPU, publishing the handle)
// for the game thread; while it is off, both run at once. A failed load still counts as finished.
#include <functional>

void RunOrQueueLoad(std::function<void()> decode, std::function<void()> finish);
// Game thread: runs the finish steps of decodes that are done. Called by the pump and by
// PendingAsyncLoads.
void PollAsyncLoads();
// The SDL backend's side: a queued load wakes a loader thread (starting them on first use); the
// finish steps of decoded loads run on the game thread.
void WakeLoadWorker();
void FinishDecodedLoads();
// Shut-down: waits for the loader threads and drops what is still queued.
void StopAsyncLoads();
