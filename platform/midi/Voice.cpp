/*
 * Resamples a block of source frames into a stereo float buffer by stepping a 32.32 fixed-point
 * read position through it. Begin turns pitch into a step and has to come before Mix. For each run
 * of output frames, Mix lets Wrap settle a loop or data end, asks FramesBefore how many frames fit
 * before the next one, and hands that run to the kernel KernelFor chose. Kernels add to the buffer
 * instead of overwriting it, so voices can share one, and they leave position_ where the next run
 * starts. End clears the request and returns the exit hook without running it.
 */
#include "midi/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "midi/Cubic.h"
#include "midi/CubicMix16.h"

namespace zolt {

namespace {

constexpr double kOne = 4294967296.0;  // 1.0 in 32.32 fixed point
// 256 source frames per output frame. With frame numbers in an int32, a position plus this step
// stays far below the 64-bit limit.
constexpr uint64 kMaxStep = uint64(1) << 40;
constexpr float kFraction = 1.0f / 4294967296.0f;
constexpr double kMaxVolume = 1000.0;  // keeps the float mix finite

template <SampleEncoding E>
constexpr int kBytes = E == SampleEncoding::kUnsigned8 || E == SampleEncoding::kSigned8 ? 1
                       : E == SampleEncoding::kSigned16                                 ? 2
                                                                                        : 4;

}  // namespace

void PanGains(double volume, double position, float* left, float* right) {
  if (!(volume > 0.0)) volume = 0.0;  // NaN too
  volume = std::min(volume, kMaxVolume);
  // std::clamp passes NaN through, so it is replaced by the centre first.
  if (std::isnan(position)) position = 0.0;
  // Position 0 gives theta = pi / 4, so both gains are about 0.707 times the volume. The squares
  // of the two gains add up to the squared volume at every position.
  const double theta = (std::clamp(position, -5.0, 5.0) + 5.0) / 10.0 * (std::numbers::pi / 2.0);
  *left = float(volume * std::cos(theta));
  *right = float(volume * std::sin(theta));
}

void Voice::Begin(const VoiceRequest& request, int32 output_rate, uint64 serial) {
  request_ = request;
  frame_bytes_ = request.layout.FrameBytes();
  position_ = 0;
  const double step = std::round(request.pitch / double(output_rate) * kOne);
  // A pitch of 22050 at an output rate of 44100 gives 2^31, half a source frame per output frame.
  // The least step of 1 keeps the division in FramesBefore away from zero.
  step_ = std::clamp<uint64>(uint64(std::max(step, 1.0)), 1, kMaxStep);
  request_.loop_end = std::min(request_.loop_end, request_.frames);
  // A loop has a length of at least one frame, so each subtraction in Wrap moves the position
  // back.
  looping_ = request_.loop_start >= 0 && request_.loop_end > request_.loop_start;
  started_ = false;
  serial_ = serial;
}

template <SampleEncoding E, int Channels, interpolation_mode Mode, bool Clamp>
float Voice::Read(int64 index, int channel, float fraction) const {
  [[maybe_unused]] const int64 last = request_.frames - 1;
  auto at = [&](int64 i) {
    // A neighbour outside the data repeats the first or last frame.
    if constexpr (Clamp) i = std::clamp<int64>(i, 0, last);
    return DecodeSample<E>(request_.data + size_t(i) * (Channels * kBytes<E>)+size_t(channel) * kBytes<E>);
  };
  if constexpr (Mode == B_DROP_SAMPLE) {
    return at(index);
  } else if constexpr (Mode == B_2_POINT_INTERPOLATION) {
    const float a = at(index);
    return a + (at(index + 1) - a) * fraction;
  } else {
    // B_LINEAR_INTERPOLATION takes this four-point path, which is why MixSpan reserves one frame
    // before the index and two after it.
    return Cubic(at(index - 1), at(index), at(index + 1), at(index + 2), fraction);
  }
}

template <SampleEncoding E, int Channels, interpolation_mode Mode, bool Clamp>
void Voice::MixFrames(float* mix, int32 frames, float gain_left, float gain_right) {
  uint64 position = position_;
  const uint64 step = step_;
  for (int32 i = 0; i < frames; ++i) {
    const int64 index = int64(position >> 32);
    // The low 32 bits are the part of a frame past the index. The conversion to float can round up
    // to exactly 1.0, which simply lands on the next frame.
    const float fraction = Mode == B_DROP_SAMPLE ? 0.0f : float(position & 0xffffffffu) * kFraction;
    if constexpr (Channels == 1) {
      const float s = Read<E, Channels, Mode, Clamp>(index, 0, fraction);
      mix[2 * i] += s * gain_left;
      mix[2 * i + 1] += s * gain_right;
    } else {
      mix[2 * i] += Read<E, Channels, Mode, Clamp>(index, 0, fraction) * gain_left;
      mix[2 * i + 1] += Read<E, Channels, Mode, Clamp>(index, 1, fraction) * gain_right;
    }
    position += step;
  }
  position_ = position;
}

template <SampleEncoding E, int Channels, interpolation_mode Mode>
void Voice::MixSpan(Voice& voice, float* mix, int32 frames, float gain_left, float gain_right) {
  // The frames each mode reads before and after the index. Drop-sample reads stay inside the
  // data by construction; the others' neighbours fall outside only near its ends.
  constexpr int64 kBefore = Mode == B_LINEAR_INTERPOLATION ? 1 : 0;
  // For 100 source frames in the four-point mode, index 0 is read clamped, 1 to 97 unclamped, and
  // 98 and 99 clamped again. Data too short for an unclamped part gives a count of zero there and
  // goes through the clamped calls.
  constexpr int64 kAfter = Mode == B_DROP_SAMPLE ? 0 : Mode == B_2_POINT_INTERPOLATION ? 1 : 2;
  int32 done = voice.FramesBefore(kBefore, frames);
  voice.MixFrames<E, Channels, Mode, true>(mix, done, gain_left, gain_right);
  int32 inside = voice.FramesBefore(voice.request_.frames - kAfter, frames - done);
#if defined(__SSE2__)
  if constexpr (Mode == B_LINEAR_INTERPOLATION && E == SampleEncoding::kSigned16) {
    // The vector routine may mix fewer frames than `inside`; the scalar call below takes the rest
    // from the position it left.
    const int32 vectored = MixCubic16<Channels>(voice.request_.data, &voice.position_, voice.step_, mix + 2 * done,
                                                inside, gain_left, gain_right);
    done += vectored;
    inside -= vectored;
  }
#endif
  voice.MixFrames<E, Channels, Mode, false>(mix + 2 * done, inside, gain_left, gain_right);
  done += inside;
  voice.MixFrames<E, Channels, Mode, true>(mix + 2 * done, frames - done, gain_left, gain_right);
}

int32 Voice::FramesBefore(int64 frame, int32 most) const {
  if (frame <= 0) return 0;
  const uint64 end = uint64(frame) << 32;
  if (position_ >= end) return 0;
  // Division rounded up: from position 0 with a step of 1.5, frame 4 is reached after 3 outputs
  // (0, 1.5 and 3). The minimum is taken in 64 bits, before the narrowing, because a tiny step
  // gives a huge quotient.
  return int32(std::min<uint64>(uint64(most), (end - position_ + step_ - 1) / step_));
}

Voice::Kernel Voice::KernelFor(interpolation_mode mode) const {
  using E = SampleEncoding;
  // Indexed by encoding, then channels - 1, then mode.
  static constexpr Kernel kKernels[5][2][3] = {
#define ZOLT_KERNELS(e)                                                                                               \
  {                                                                                                                   \
    {&MixSpan<e, 1, B_DROP_SAMPLE>, &MixSpan<e, 1, B_2_POINT_INTERPOLATION>, &MixSpan<e, 1, B_LINEAR_INTERPOLATION>}, \
    {                                                                                                                 \
      &MixSpan<e, 2, B_DROP_SAMPLE>, &MixSpan<e, 2, B_2_POINT_INTERPOLATION>, &MixSpan<e, 2, B_LINEAR_INTERPOLATION>  \
    }                                                                                                                 \
  }
      ZOLT_KERNELS(E::kUnsigned8), ZOLT_KERNELS(E::kSigned8), ZOLT_KERNELS(E::kSigned16),
      ZOLT_KERNELS(E::kSigned32),  ZOLT_KERNELS(E::kFloat32),
#undef ZOLT_KERNELS
  };
  const int m = std::clamp(int(mode), 0, 2);
  // Encoding and channel count index the table unchecked, so a request must carry one of the five
  // encodings, in the table's order, and one or two channels.
  return kKernels[int(request_.layout.encoding)][request_.layout.channels - 1][m];
}

bool Voice::Wrap() {
  for (;;) {
    if (looping_) {
      if (position_ < uint64(request_.loop_end) << 32) return true;
      if (request_.loop_hook == nullptr || request_.loop_hook(request_.hook_arg)) {
        // Subtracting the loop length keeps the overshoot and the fraction: with a loop from 10 to
        // 20, 20.5 becomes 10.5. A step longer than the loop goes round again, asking the hook
        // once per pass.
        position_ -= uint64(request_.loop_end - request_.loop_start) << 32;
        continue;
      }
      looping_ = false;  // the hook said no: play on to the end of the data
    }
    return position_ < uint64(request_.frames) << 32;
  }
}

bool Voice::Mix(float* mix, int32 first, int32 frames, interpolation_mode mode, float gain_scale) {
  const Kernel kernel = KernelFor(mode);
  const float gain_left = request_.gain_left * gain_scale;
  const float gain_right = request_.gain_right * gain_scale;
  int32 done = first;
  while (done < frames) {
    if (!Wrap()) return false;
    // Wrap has just put the position below this limit, so the count is at least 1 and the loop
    // advances.
    const int32 count = FramesBefore(looping_ ? request_.loop_end : request_.frames, frames - done);
    kernel(*this, mix + 2 * done, count, gain_left, gain_right);
    done += count;
  }
  // Reports an end reached exactly at the buffer's edge now, not in the next buffer. A loop end is
  // wrapped here too, so the next Mix does not ask the hook again for the same pass.
  return Wrap();
}

ExitCall Voice::End(PlayerTable& players) {
  // The hook and the player reference live in request_, so both are used before it is cleared.
  const ExitCall call{request_.exit_hook, request_.hook_arg};
  players.VoiceEnded(request_.player);
  request_ = VoiceRequest{};
  return call;
}

bool Voice::Reads(const uint8* begin, const uint8* end) const {
  const auto data = reinterpret_cast<uintptr_t>(request_.data);
  // Half-open ranges overlap when each starts before the other ends. A voice after End has null
  // data and zero frames, so it matches nothing.
  const uintptr_t data_end = data + size_t(request_.frames) * frame_bytes_;
  return data < reinterpret_cast<uintptr_t>(end) && reinterpret_cast<uintptr_t>(begin) < data_end;
}

}  // namespace zolt
