#include "windows/TileView.h"

#include <algorithm>

#include "midi/Synth.h"

namespace {

constexpr rgb_color kBlack = {0, 0, 0, 255};
constexpr rgb_color kWhite = {255, 255, 255, 255};
constexpr rgb_color kGreen = {10, 200, 10, 255};
constexpr rgb_color kRed = {200, 10, 10, 255};
constexpr float kDividerX = 40.0f;
constexpr float kLeftChannelX = 41.0f;

}  // namespace

TileView::TileView(BRect frame, BSynth* synth)
    : BView(frame, "x", 0, B_WILL_DRAW | B_PULSE_NEEDED | B_FRAME_EVENTS),
      synth(synth),
      own_left_(new int16[kBufferFrames]()),
      own_right_(new int16[kBufferFrames]()) {
  left_buffer = own_left_.get();
  right_buffer = own_right_.get();
  SetViewColor(kBlack);
  SetHighColor(kWhite);
}

TileView::~TileView() = default;

void TileView::Pulse() { Invalidate(); }

void TileView::Draw(BRect) {
  const BRect bounds = Bounds();
  const float mid = (bounds.bottom - bounds.top) * 0.5f;
  const int64 per_pixel = mid > 0 ? int64(32767.0 / mid) : 0;
  // In the colour the traces left last: white in the first picture only.
  StrokeLine(BPoint(kDividerX, 0), BPoint(kDividerX, bounds.bottom));

  // Never more than the buffers hold, whatever the source answers.
  const int32 frames = std::min(FetchAudio(left_buffer, right_buffer, wanted_frames), wanted_frames);
  wanted_frames = frames;
  if (frames <= 0 || per_pixel <= 0) return;
  const int32 step = frames / kColumns;
  for (int32 i = 0; i < kColumns; i++) {
    const int32 k = i * step;
    const float right_y = mid + float(right_buffer[k] / per_pixel);
    const float left_y = mid + float(left_buffer[k] / per_pixel);
    SetHighColor(kGreen);
    StrokeLine(BPoint(float(i), mid), BPoint(float(i), right_y));
    SetHighColor(kRed);
    StrokeLine(BPoint(float(i) + kLeftChannelX, mid), BPoint(float(i) + kLeftChannelX, left_y));
  }
}

void TileView::Init(int16* left, int16* right, int32 frames) {
  left_buffer = left;
  right_buffer = right;
  wanted_frames = frames;
}

int32 TileView::FetchAudio(int16* left, int16* right, int32 max_frames) {
  if (synth == nullptr) return 0;
  return synth->GetAudio(left, right, max_frames);
}
