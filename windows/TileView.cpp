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

void TileView::Pulse() {
  // Silence makes the same centre line fifty times a second: draw a picture only once.
  if (Sample() != shown_) Invalidate();
}

void TileView::Draw(BRect) {
  // Fetched again, so that a window shown after a while draws the sound of now.
  const Picture picture = Sample();
  Paint(picture);
  shown_ = picture;
}

TileView::Picture TileView::Sample() {
  Picture picture;
  const BRect bounds = Bounds();
  picture.mid = (bounds.bottom - bounds.top) * 0.5f;
  // In the colour the traces left last: white in the first picture only.
  picture.divider = HighColor();
  const int64 per_pixel = picture.mid > 0 ? int64(32767.0 / picture.mid) : 0;
  // Never more than the buffers hold, whatever the source answers.
  const int32 frames = std::min(FetchAudio(left_buffer, right_buffer, wanted_frames), wanted_frames);
  wanted_frames = frames;
  picture.traces = frames > 0 && per_pixel > 0;
  if (!picture.traces) return picture;
  const int32 step = frames / kColumns;
  for (int32 i = 0; i < kColumns; i++) {
    const int32 k = i * step;
    picture.right[size_t(i)] = int32(right_buffer[k] / per_pixel);
    picture.left[size_t(i)] = int32(left_buffer[k] / per_pixel);
  }
  return picture;
}

void TileView::Paint(const Picture& picture) {
  const float mid = picture.mid;
  SetHighColor(picture.divider);
  StrokeLine(BPoint(kDividerX, 0), BPoint(kDividerX, Bounds().bottom));
  if (!picture.traces) return;
  for (int32 i = 0; i < kColumns; i++) {
    SetHighColor(kGreen);
    StrokeLine(BPoint(float(i), mid), BPoint(float(i), mid + float(picture.right[size_t(i)])));
    SetHighColor(kRed);
    StrokeLine(BPoint(float(i) + kLeftChannelX, mid),
               BPoint(float(i) + kLeftChannelX, mid + float(picture.left[size_t(i)])));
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
