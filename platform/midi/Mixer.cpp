/*
 * Mixes voices into 16-bit stereo, fed by a command queue. Submit and DropVoicesUsing push
 * commands; whoever holds the claim on render_sequence_ pops them and may touch the voices, the
 * frame position and the timeline. Render takes the claim without waiting, applies the commands,
 * ends stopped and surplus voices, then mixes block by block through the limiter. Restart and
 * EndAll wait for the same claim, so they never overlap a render.
 */
#include "midi/Mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "support/Debug.h"

namespace zolt {

namespace {

constexpr auto kPollInterval = std::chrono::microseconds(20);

int16 ToInt16(float value) {
  // 1.0 is full scale; the limiter keeps |value| <= 1, so only the very top needs the clamp.
  return int16(std::clamp<long>(std::lrint(value * 32768.0f), -32768, 32767));
}

void Bump(std::atomic<uint64>& counter) { counter.fetch_add(1, std::memory_order_relaxed); }

// True on the thread that holds the claim, from TryClaim to Release, so a hook run under the claim
// can be recognised.
thread_local bool rendering_here = false;

}  // namespace

bool Mixer::Submit(const VoiceRequest& request) {
  Command command;
  command.start = request;
  if (!commands_.Push(command)) {
    Bump(dropped_starts_);
    return false;
  }
  Bump(accepted_starts_);
  return true;
}

// Returns once the queued drop has been carried out, after which no voice started before it still
// reads the range. Going through the queue also catches starts pushed earlier that are not voices
// yet.
void Mixer::DropVoicesUsing(const void* data, size_t size) {
  // From a hook the renderer runs, the drop would wait for itself for ever.
  ZOLT_ASSERT(!RenderingHere());
  if (data == nullptr || size == 0) return;
  Command command;
  command.kind = Command::Kind::kDrop;
  command.drop_begin = static_cast<const uint8*>(data);
  command.drop_end = command.drop_begin + size;
  size_t ticket = 0;
  // A full queue empties only when someone consumes it, so this thread does so itself when nobody
  // is rendering.
  while (!commands_.Push(command, &ticket)) {
    ServeQueueIfIdle();
    std::this_thread::sleep_for(kPollInterval);
  }
  // The queue hands commands over in ticket order, so a producer held between claim and publish
  // ahead of this drop holds the drop back too: waiting for the drop's own ticket waits for it.
  for (;;) {
    ServeQueueIfIdle();
    // Tickets count from 0, so ticket 5 is taken once the count reaches 6. The count is published
    // after the popped commands have been applied, not merely removed.
    if (commands_done_.load(std::memory_order_acquire) > ticket) return;
    std::this_thread::sleep_for(kPollInterval);
  }
}

void Mixer::SetInterpolation(interpolation_mode mode) { interpolation_.store(int(mode), std::memory_order_relaxed); }

interpolation_mode Mixer::Interpolation() const {
  return interpolation_mode(interpolation_.load(std::memory_order_relaxed));
}

void Mixer::SetVoiceLimit(int16 voices) {
  voice_limit_.store(std::clamp<int16>(voices, 1, kMaxVoices), std::memory_order_relaxed);
}

int16 Mixer::VoiceLimit() const { return voice_limit_.load(std::memory_order_relaxed); }

void Mixer::SetLimiterThreshold(int16 threshold) { threshold_.store(threshold, std::memory_order_relaxed); }

int16 Mixer::LimiterThreshold() const { return threshold_.load(std::memory_order_relaxed); }

int32 Mixer::GetAudio(int16* left, int16* right, int32 max) const { return ring_.Read(left, right, max); }

void Mixer::NoteRejectedStart() { Bump(rejected_starts_); }

// Each counter is loaded on its own, so the set is not a snapshot of one instant.
MixerCounters Mixer::Counters() const {
  return MixerCounters{
      accepted_starts_.load(std::memory_order_relaxed), rejected_starts_.load(std::memory_order_relaxed),
      dropped_starts_.load(std::memory_order_relaxed),  late_onsets_.load(std::memory_order_relaxed),
      stolen_voices_.load(std::memory_order_relaxed),   missed_buffers_.load(std::memory_order_relaxed)};
}

void Mixer::Restart(int32 frame_rate) {
  ClaimWaiting();
  rate_ = frame_rate;
  frame_ = 0;
  timeline_.Reset(frame_rate);
  Release();
}

// Hands the exit calls back instead of running them, so the caller can release the claim and its
// own locks first. Starts still in the queue never became voices, but their exit hooks are due all
// the same.
void Mixer::EndAll(std::vector<ExitCall>& exits) {
  ClaimWaiting();
  Command command;
  while (commands_.Pop(&command)) {
    if (command.kind != Command::Kind::kStart) continue;
    exits.push_back(ExitCall{command.start.exit_hook, command.start.hook_arg});
    players_.CancelVoice(command.start.player);
  }
  while (voice_count_ > 0) exits.push_back(RemoveVoice(voice_count_ - 1));
  PublishTaken();  // drops taken here are done: no voice is left
  Release();
}

// An even sequence means free, an odd one claimed: 4 becomes 5 here and 6 in Release. The loop
// retries when the weak exchange fails while the value is still even. Acquire here pairs with the
// release there, so each holder sees the state the previous one left.
bool Mixer::TryClaim() {
  uint64 sequence = render_sequence_.load(std::memory_order_relaxed);
  while ((sequence & 1) == 0) {
    if (render_sequence_.compare_exchange_weak(sequence, sequence + 1, std::memory_order_acquire,
                                               std::memory_order_relaxed)) {
      rendering_here = true;
      return true;
    }
  }
  return false;
}

void Mixer::ClaimWaiting() {
  while (!TryClaim()) std::this_thread::sleep_for(kPollInterval);
}

void Mixer::Release() {
  rendering_here = false;
  render_sequence_.fetch_add(1, std::memory_order_release);
}

bool Mixer::RenderingHere() { return rendering_here; }

void Mixer::ServeQueueIfIdle() {
  if (!TryClaim()) return;
  ProcessCommands();
  Release();
}

void Mixer::PublishTaken() { commands_done_.store(commands_.Taken(), std::memory_order_release); }

void Mixer::ProcessCommands() {
  Command command;
  while (commands_.Pop(&command)) {
    if (command.kind == Command::Kind::kStart) {
      AddVoice(command.start);
    } else {
      EndVoicesReading(command.drop_begin, command.drop_end);
    }
  }
  PublishTaken();
}

void Mixer::AddVoice(const VoiceRequest& request) {
  const int32 limit = voice_limit_.load(std::memory_order_relaxed);
  if (voice_count_ >= limit) {
    // Makes room before adding: with a limit of 4 and 4 voices, the oldest ends and the new one
    // becomes the fourth.
    EndVoicesOverLimit(limit - 1);
  }
  voices_[voice_count_++].Begin(request, rate_, next_serial_++);
}

void Mixer::EndVoice(int32 index) { RemoveVoice(index).Run(); }

ExitCall Mixer::RemoveVoice(int32 index) {
  const ExitCall call = voices_[index].End(players_);
  // The last voice fills the gap, so array order says nothing about age. Loops that end voices run
  // downwards for this reason: removing 1 of 0..3 moves 3 into its place, and 3 has been visited
  // already.
  voices_[index] = voices_[voice_count_ - 1];
  --voice_count_;
  return call;
}

void Mixer::EndVoicesReading(const uint8* begin, const uint8* end) {
  for (int32 i = voice_count_ - 1; i >= 0; --i) {
    if (voices_[i].Reads(begin, end)) EndVoice(i);
  }
}

void Mixer::EndVoicesOverLimit(int32 limit) {
  while (voice_count_ > limit) {
    int32 oldest = 0;
    // Serials rise with each start, so the lowest marks the oldest voice.
    for (int32 i = 1; i < voice_count_; ++i) {
      if (voices_[i].Serial() < voices_[oldest].Serial()) oldest = i;
    }
    EndVoice(oldest);
    Bump(stolen_voices_);
  }
}

void Mixer::EndStoppedVoices() {
  for (int32 i = voice_count_ - 1; i >= 0; --i) {
    if (!players_.IsCurrent(voices_[i].Player())) EndVoice(i);
  }
}

void Mixer::Render(int16* interleaved, int32 frames, bigtime_t firstFrameTime) {
  if (interleaved == nullptr || frames <= 0) return;
  // The audio thread must not wait, so a buffer that finds the claim taken is silent and counted
  // as missed.
  if (!TryClaim()) {
    std::fill(interleaved, interleaved + 2 * size_t(frames), int16(0));
    Bump(missed_buffers_);
    return;
  }
  timeline_.Report(frame_, firstFrameTime);
  ProcessCommands();
  // Follows ProcessCommands, so a start whose player has since been stopped ends before it sounds.
  // The limit is applied again next because it may have been lowered with no new start.
  EndStoppedVoices();
  EndVoicesOverLimit(voice_limit_.load(std::memory_order_relaxed));
  limiter_.SetThreshold(threshold_.load(std::memory_order_relaxed));
  if (voice_count_ == 0) {
    // Nothing sounds, nor waits for its onset: silence needs neither the mix nor the limiter.
    std::fill(interleaved, interleaved + 2 * size_t(frames), int16(0));
    frame_ += frames;
  } else {
    const interpolation_mode mode = Interpolation();
    for (int32 done = 0; done < frames;) {
      const int32 count = std::min(kBlockFrames, frames - done);
      MixBlock(interleaved + 2 * size_t(done), count, mode);
      done += count;
    }
  }
  ring_.Write(interleaved, frames);
  Release();
}

void Mixer::MixBlock(int16* out, int32 frames, interpolation_mode mode) {
  std::fill_n(mix_.begin(), 2 * frames, 0.0f);
  for (int32 i = voice_count_ - 1; i >= 0; --i) {
    Voice& voice = voices_[i];
    int32 first = 0;
    if (!voice.Started()) {
      // With frame_ at 1000 and 256 frames, an onset at 1300 waits for a later block, one at 1100
      // starts at offset 100, and one at 900 is late and starts at offset 0.
      const int64 onset = timeline_.FrameAt(voice.OnsetTime());
      if (onset >= frame_ + frames) continue;
      if (onset < frame_) {
        Bump(late_onsets_);
      } else {
        first = int32(onset - frame_);
      }
      voice.MarkStarted();
    }
    const float gain = players_.Volume(voice.Player().slot);
    // A false result means the voice has finished; its exit hook then runs on this thread with the
    // claim still held.
    if (!voice.Mix(mix_.data(), first, frames, mode, gain)) EndVoice(i);
  }
  for (int32 i = 0; i < 2 * frames; ++i) out[i] = ToInt16(limiter_.Apply(mix_[i]));
  frame_ += frames;
}

}  // namespace zolt
