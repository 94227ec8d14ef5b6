// CubicMix16: the Catmull-Rom mix of signed 16-bit data four output frames at a time, with SSE2,
// for read positions whose four frames all lie inside the data. Lane by lane it does the scalar
// kernel's arithmetic in the same order, so it renders the same samples. Only where SSE2 exists.
#pragma once

#if defined(__SSE2__)

#include <emmintrin.h>

#include "midi/Cubic.h"
#include "support/SupportDefs.h"

namespace zolt {

namespace cubic16 {

inline __m128 ToFloat(__m128i values) { return _mm_mul_ps(_mm_cvtepi32_ps(values), _mm_set1_ps(1.0f / 32768.0f)); }

// The four int16 in the low or the high half of `words`, sign-extended.
inline __m128 LowWords(__m128i words) { return ToFloat(_mm_srai_epi32(_mm_unpacklo_epi16(words, words), 16)); }
inline __m128 HighWords(__m128i words) { return ToFloat(_mm_srai_epi32(_mm_unpackhi_epi16(words, words), 16)); }

// The even or the odd int16 of `words` (left or right of stereo pairs), sign-extended.
inline __m128 EvenWords(__m128i words) { return ToFloat(_mm_srai_epi32(_mm_slli_epi32(words, 16), 16)); }
inline __m128 OddWords(__m128i words) { return ToFloat(_mm_srai_epi32(words, 16)); }

// float(x) of each unsigned lane, as the scalar conversion rounds it: both halves convert
// exactly and their sum rounds once.
inline __m128 UnsignedToFloat(__m128i values) {
  const __m128 high = _mm_cvtepi32_ps(_mm_srli_epi32(values, 16));
  const __m128 low = _mm_cvtepi32_ps(_mm_and_si128(values, _mm_set1_epi32(0xffff)));
  return high * 65536.0f + low;
}

// The four frames from index - 1 on, of the read position of each lane.
template <int Channels>
inline void LoadFrames(const uint8* data, const uint64 (&positions)[4], __m128i (&frames)[4]) {
  for (int k = 0; k < 4; ++k) {
    const auto* p = reinterpret_cast<const __m128i*>(data + ((positions[k] >> 32) - 1) * (2 * Channels));
    frames[k] = Channels == 1 ? _mm_loadl_epi64(p) : _mm_loadu_si128(p);
  }
}

}  // namespace cubic16

// Mixes the largest multiple of four frames up to `frames` into the interleaved stereo `mix`,
// reading `data` from `*position` (32.32 source frames, `step` more each output frame), and
// moves `*position` past them. Returns the frames mixed.
template <int Channels>
int32 MixCubic16(const uint8* data, uint64* position, uint64 step, float* mix, int32 frames, float gain_left,
                 float gain_right) {
  using namespace cubic16;
  constexpr float kFraction = 1.0f / 4294967296.0f;
  const __m128 gains = _mm_setr_ps(gain_left, gain_right, gain_left, gain_right);
  // The fractions' bits: the low words of the positions, which wrap as they do.
  uint64 at = *position;
  __m128i fraction_bits = _mm_setr_epi32(int32(uint32(at)), int32(uint32(at + step)), int32(uint32(at + 2 * step)),
                                         int32(uint32(at + 3 * step)));
  const __m128i fraction_step = _mm_set1_epi32(int32(uint32(4 * step)));
  const int32 count = frames & ~3;
  for (int32 i = 0; i < count; i += 4) {
    const uint64 positions[4] = {at, at + step, at + 2 * step, at + 3 * step};
    const __m128 t = UnsignedToFloat(fraction_bits) * kFraction;
    __m128i f[4];
    LoadFrames<Channels>(data, positions, f);
    __m128 left;
    __m128 right;
    if constexpr (Channels == 1) {
      // Transposed so that each vector holds one tap of the four output frames.
      const __m128i f01 = _mm_unpacklo_epi16(f[0], f[1]);
      const __m128i f23 = _mm_unpacklo_epi16(f[2], f[3]);
      const __m128i taps01 = _mm_unpacklo_epi32(f01, f23);
      const __m128i taps23 = _mm_unpackhi_epi32(f01, f23);
      left = Cubic(LowWords(taps01), HighWords(taps01), LowWords(taps23), HighWords(taps23), t);
      right = left;
    } else {
      // The same by 32-bit stereo pair, then split into left and right.
      const __m128i low01 = _mm_unpacklo_epi32(f[0], f[1]);
      const __m128i low23 = _mm_unpacklo_epi32(f[2], f[3]);
      const __m128i high01 = _mm_unpackhi_epi32(f[0], f[1]);
      const __m128i high23 = _mm_unpackhi_epi32(f[2], f[3]);
      const __m128i taps[4] = {_mm_unpacklo_epi64(low01, low23), _mm_unpackhi_epi64(low01, low23),
                               _mm_unpacklo_epi64(high01, high23), _mm_unpackhi_epi64(high01, high23)};
      left = Cubic(EvenWords(taps[0]), EvenWords(taps[1]), EvenWords(taps[2]), EvenWords(taps[3]), t);
      right = Cubic(OddWords(taps[0]), OddWords(taps[1]), OddWords(taps[2]), OddWords(taps[3]), t);
    }
    float* out = mix + 2 * i;
    _mm_storeu_ps(out, _mm_loadu_ps(out) + _mm_unpacklo_ps(left, right) * gains);
    _mm_storeu_ps(out + 4, _mm_loadu_ps(out + 4) + _mm_unpackhi_ps(left, right) * gains);
    at += 4 * step;
    fraction_bits = _mm_add_epi32(fraction_bits, fraction_step);
  }
  *position = at;
  return count;
}

}  // namespace zolt

#endif  // __SSE2__
