/*
 * Replaces native windows with shared records. CreateSurface gives the surface a strong reference
 * to its record and keeps only a weak one in the display, so a record goes away with its surface
 * unless a caller of Find still holds it. The display's mutex guards the list, pointer and icon
 * flag, while each record has its own mutex for what the surface writes.
 */
#include "backend/headless/HeadlessDisplay.h"

#include <algorithm>
#include <cstring>

namespace zolt {

namespace {

// One window's stand-in: every call only updates the shared record, under its
// mutex, so any thread may make it. Shares the record with the display.
class HeadlessSurface : public Surface {
 public:
  explicit HeadlessSurface(std::shared_ptr<HeadlessDisplay::Record> record) : record_(std::move(record)) {}

  void Show() override {
    Set([](auto& r) { r.shown = true; });
  }
  void Hide() override {
    Set([](auto& r) { r.shown = false; });
  }
  void SetFrame(BRect frame) override {
    Set([&](auto& r) { r.spec.frame = frame; });
  }
  void SetTitle(const std::string& title) override {
    Set([&](auto& r) { r.spec.title = title; });
  }
  void SetSizeLimits(float, float, float, float) override {}
  void Activate() override {
    Set([](auto& r) { r.activations++; });
  }
  void Minimize(bool) override {}
  void Present(const Framebuffer& frame) override {
    Set([&](HeadlessDisplay::Record& r) {
      // Sized first, so that the copy below has room for every row. Both happen under the record's
      // mutex, so a reader that locks it never sees half a frame.
      r.frame.Resize(frame.Width(), frame.Height());
      std::memcpy(r.frame.Pixels(), frame.Pixels(), frame.BytesPerRow() * size_t(frame.Height()));
      r.presents++;
    });
  }

 private:
  template <typename F>
  void Set(F&& f) {
    // The mutex is not recursive: f must not lock it again.
    std::lock_guard lock(record_->mutex);
    f(*record_);
  }
  std::shared_ptr<HeadlessDisplay::Record> record_;
};

}  // namespace

std::unique_ptr<Surface> HeadlessDisplay::CreateSurface(const SurfaceSpec& spec, std::shared_ptr<InputChannel> input) {
  auto record = std::make_shared<Record>();
  // Filled in before the record is listed, while no other thread can reach it; hence no record
  // lock here.
  record->spec = spec;
  record->input = std::move(input);
  std::lock_guard lock(mutex_);
  // The list is pruned only here, so expired entries may remain until the next surface is made.
  std::erase_if(records_, [](const auto& weak) { return weak.expired(); });
  records_.push_back(record);
  return std::make_unique<HeadlessSurface>(std::move(record));
}

void HeadlessDisplay::SetWindowIcon(const BBitmap* icon) {
  std::lock_guard lock(mutex_);
  has_icon_ = icon != nullptr;
}

bool HeadlessDisplay::HasWindowIcon() const {
  std::lock_guard lock(mutex_);
  return has_icon_;
}

BPoint HeadlessDisplay::PointerOnScreen() {
  std::lock_guard lock(mutex_);
  return pointer_;
}

void HeadlessDisplay::SetPointerOnScreen(BPoint where) {
  std::lock_guard lock(mutex_);
  pointer_ = where;
}

std::shared_ptr<HeadlessDisplay::Record> HeadlessDisplay::Find(const InputChannel* input) const {
  std::lock_guard lock(mutex_);
  for (const auto& weak : records_) {
    // The lock keeps the record alive while its input is compared, and skips closed ones.
    if (auto record = weak.lock(); record != nullptr && record->input.get() == input) return record;
  }
  return nullptr;
}

}  // namespace zolt
