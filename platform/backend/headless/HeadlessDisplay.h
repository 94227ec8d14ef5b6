// HeadlessDisplay: the display for tests and for ZOLT_DISPLAY=headless. No
// native windows: each surface keeps the last frame its window presented, so a
// test can read pixels or write a PNG; input comes from the test through the
// window's InputChannel (see testing/EventInjector). Implements every Surface
// call as bookkeeping; size limits, activation and minimising only record.
// Any thread.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "surface/Display.h"
#include "surface/Framebuffer.h"

namespace zolt {

class HeadlessDisplay : public Display {
 public:
  // What a surface shows, shared with the surface object.
  struct Record {
    mutable std::mutex mutex;
    SurfaceSpec spec;       // guarded by mutex; frame follows SetFrame
    bool shown = false;     // guarded by mutex
    int32 activations = 0;  // guarded by mutex: calls of Activate
    Framebuffer frame;      // guarded by mutex: the last presented frame
    int64 presents = 0;     // guarded by mutex
    std::shared_ptr<InputChannel> input;
  };

  HeadlessDisplay() = default;
  std::unique_ptr<Surface> CreateSurface(const SurfaceSpec& spec, std::shared_ptr<InputChannel> input) override;
  void SetWindowIcon(const BBitmap* icon) override;
  BPoint PointerOnScreen() override;
  BRect ScreenFrame() override { return BRect(0, 0, 1279, 799); }  // as the end-to-end Xvfb screen

  void SetPointerOnScreen(BPoint where);
  bool HasWindowIcon() const;
  // The record of the window whose input channel this is; nullptr once closed.
  std::shared_ptr<Record> Find(const InputChannel* input) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::weak_ptr<Record>> records_;  // guarded by mutex_
  BPoint pointer_;                              // guarded by mutex_
  bool has_icon_ = false;                       // guarded by mutex_
};

}  // namespace zolt
