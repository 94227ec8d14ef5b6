// Voice: one sounding (or scheduled) sample in the mixer. VoiceRequest is what BSamples::Start
// hands over; Voice adds the read position and mixes itself into a float buffer. A Voice belongs
// to the mixer and is touched only by the thread that renders. It reads the caller's sample
// block in place and owns nothing.
#pragma once

#include "midi/MidiDefs.h"
#include "midi/PlayerTable.h"
#include "midi/SampleLayout.h"
#include "support/SupportDefs.h"

namespace zolt {

struct VoiceRequest {
  const uint8* data = nullptr;
  int32 frames = 0;
  SampleLayout layout;
  double pitch = 0;  // source frames per second
  int32 loop_start = 0;
  int32 loop_end = 0;  // exclusive; a loop plays when loop_end > loop_start
  float gain_left = 0;
  float gain_right = 0;
  int32 hook_arg = 0;
  sample_loop_hook loop_hook = nullptr;
  sample_exit_hook exit_hook = nullptr;
  bigtime_t onset_time = 0;  // system time at which the first frame should play
  PlayerRef player;
};

// An exit hook that is due, kept so that it can run once the caller has let go of its locks.
struct ExitCall {
  sample_exit_hook hook = nullptr;
  int32 arg = 0;
  void Run() const {
    if (hook != nullptr) hook(arg);
  }
};

// The left and right gains of a voice: linear volume times a constant-power pan, where position
// -5 is full left, 0 the centre and +5 full right (theta = (position + 5) / 10 * pi / 2,
// left = cos theta, right = sin theta). Out-of-range positions are clamped; negative or NaN
// volumes are silent, and volumes above 1000 count as 1000.
void PanGains(double volume, double position, float* left, float* right);

class Voice {
 public:
  void Begin(const VoiceRequest& request, int32 output_rate, uint64 serial);

  // Mixes into the interleaved buffer `mix` of `frames` frames, from frame `first` on (the
  // onset, in the buffer that starts the voice). False once the voice has ended.
  [[nodiscard]] bool Mix(float* mix, int32 first, int32 frames, interpolation_mode mode, float gain_scale);
  // Tells the player table, leaves the voice unused and gives its exit hook, for the caller to run.
  [[nodiscard]] ExitCall End(PlayerTable& players);

  [[nodiscard]] bool Reads(const uint8* begin, const uint8* end) const;
  [[nodiscard]] bool Started() const { return started_; }
  void MarkStarted() { started_ = true; }
  [[nodiscard]] bigtime_t OnsetTime() const { return request_.onset_time; }
  [[nodiscard]] const PlayerRef& Player() const { return request_.player; }
  [[nodiscard]] uint64 Serial() const { return serial_; }

 private:
  using Kernel = void (*)(Voice& voice, float* mix, int32 frames, float gain_left, float gain_right);
  template <SampleEncoding E, int Channels, interpolation_mode Mode>
  static void MixSpan(Voice& voice, float* mix, int32 frames, float gain_left, float gain_right);
  // Clamp keeps the frames read around the index inside the data; only near its ends is it needed.
  template <SampleEncoding E, int Channels, interpolation_mode Mode, bool Clamp>
  void MixFrames(float* mix, int32 frames, float gain_left, float gain_right);
  template <SampleEncoding E, int Channels, interpolation_mode Mode, bool Clamp>
  float Read(int64 index, int channel, float fraction) const;
  // Output frames, at most `most`, before the read index reaches source frame `frame`.
  [[nodiscard]] int32 FramesBefore(int64 frame, int32 most) const;
  [[nodiscard]] Kernel KernelFor(interpolation_mode mode) const;
  // Handles the loop end or the data end when the position has passed it; false once ended.
  [[nodiscard]] bool Wrap();

  VoiceRequest request_;
  size_t frame_bytes_ = 0;
  uint64 position_ = 0;  // source frame, 32.32 fixed point
  uint64 step_ = 0;      // source frames per output frame, 32.32
  bool looping_ = false;
  bool started_ = false;
  uint64 serial_ = 0;
};

}  // namespace zolt
