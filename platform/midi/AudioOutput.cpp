/*
 * Opens a sink for the mixer on demand and empties the mixer whenever a sink is closed or
 * replaced. EnsureOpen, Close and Install share one pattern: under the mutex CloseLocked gathers
 * the exit calls of the ended voices, then the sink changes, and RunAll runs the calls once the
 * mutex is free.
 */
#include "midi/AudioOutput.h"

#include "backend/headless/NullAudioSink.h"
#include "backend/sdl/SdlAudioSink.h"

namespace zolt {

namespace {
void RunAll(const std::vector<ExitCall>& exits) {
  for (const ExitCall& call : exits) call.Run();
}
}  // namespace

AudioOutput::~AudioOutput() { Close(); }

status_t AudioOutput::EnsureOpen(int32 frame_rate) {
  if (open_rate_.load(std::memory_order_acquire) == frame_rate) return B_OK;
  std::vector<ExitCall> exits;
  status_t status = B_OK;
  {
    std::lock_guard guard(lock_);
    // Another thread may have opened at this rate since the check above; closing here would end
    // its voices.
    if (open_sink_ != nullptr && open_rate_.load(std::memory_order_relaxed) == frame_rate) {
      return B_OK;
    }
    CloseLocked(exits);
    status = OpenLocked(frame_rate);
  }
  RunAll(exits);
  return status;
}

void AudioOutput::Close() {
  std::vector<ExitCall> exits;
  {
    std::lock_guard guard(lock_);
    CloseLocked(exits);
  }
  RunAll(exits);
}

void AudioOutput::Install(std::unique_ptr<AudioSink> sink) {
  std::vector<ExitCall> exits;
  {
    std::lock_guard guard(lock_);
    CloseLocked(exits);
    installed_ = std::move(sink);
  }
  RunAll(exits);
}

status_t AudioOutput::OpenLocked(int32 frame_rate) {
  // The mixer needs its rate and timeline before Open hands it to a sink that may start rendering.
  mixer_.Restart(frame_rate);
  if (installed_ != nullptr) {
    const status_t status = installed_->Open(frame_rate, &mixer_);
    if (status != B_OK) return status;
    open_sink_ = installed_.get();
  } else {
    fallback_ = std::make_unique<SdlAudioSink>();
    if (fallback_->Open(frame_rate, &mixer_) != B_OK) {
      fallback_ = std::make_unique<NullAudioSink>();
      const status_t status = fallback_->Open(frame_rate, &mixer_);
      if (status != B_OK) {
        fallback_.reset();
        return status;
      }
    }
    open_sink_ = fallback_.get();
  }
  // Stored last, so the lock-free check in EnsureOpen succeeds only once the sink is open.
  open_rate_.store(frame_rate, std::memory_order_release);
  return B_OK;
}

void AudioOutput::CloseLocked(std::vector<ExitCall>& exits) {
  if (open_sink_ != nullptr) {
    open_rate_.store(0, std::memory_order_release);
    open_sink_->Close();
    open_sink_ = nullptr;
    fallback_.reset();
  }
  // Runs even with no sink open, since starts may still be queued.
  mixer_.EndAll(exits);
}

}  // namespace zolt
