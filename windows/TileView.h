// TileView: the oscilloscope's picture. Each pulse asks the synthesizer for its latest
// output and, when the picture it makes differs from the one on screen, redraws it: the
// right channel as 40 bars in the left half and the left channel in the right half, around
// a centre line. Window thread only. Owns the two buffers it made, which it keeps until it
// goes even once Init has handed it others.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "interface/View.h"

class BSynth;

class TileView : public BView {
 public:
  static constexpr int32 kBufferFrames = 1024;
  static constexpr int32 kColumns = 40;

  TileView(BRect frame, BSynth* synth);
  ~TileView() override;

  void Pulse() override;
  void Draw(BRect update) override;
  // Draws into the caller's buffers from now on, asking for at most `frames` frames; the
  // caller keeps both buffers (of at least `frames` samples each) alive as long as the view.
  void Init(int16* left, int16* right, int32 frames);

  int16* left_buffer = nullptr;
  int16* right_buffer = nullptr;
  int32 wanted_frames = kBufferFrames;
  BSynth* synth = nullptr;

 protected:
  // Where the frames come from: the synthesizer's GetAudio.
  virtual int32 FetchAudio(int16* left, int16* right, int32 max_frames);

 private:
  // Everything one drawing decides: equal pictures paint equal pixels.
  struct Picture {
    rgb_color divider{};
    bool traces = false;  // false: the divider alone
    float mid = 0.0f;
    std::array<int32, kColumns> right{};  // pixels from the centre line, down positive
    std::array<int32, kColumns> left{};
    bool operator==(const Picture&) const = default;
  };

  // Fetches the latest frames and works out the picture they make.
  Picture Sample();
  void Paint(const Picture& picture);

  std::unique_ptr<int16[]> own_left_;
  std::unique_ptr<int16[]> own_right_;
  std::optional<Picture> shown_;  // the picture last painted
};
