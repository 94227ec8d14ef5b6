/*
 * Keeps a tree of views, each with a frame in its parent's coordinates and a scroll offset, and
 * turns changes to it into dirty rectangles in window coordinates. Attaching runs from a view down
 * to its children and links each one to the window; detaching runs the hooks in the same direction
 * and clears the window pointer last. Drawing calls end in Paint, which picks a target, copies the
 * current state into it and runs the operation. The target is a picture recorder, a target already
 * set on the view, or one the window gives for direct drawing. Tree and geometry changes assert
 * the window's lock.
 */
#include "interface/View.h"

#include <algorithm>
#include <cstring>

#include "app/Message.h"
#include "interface/Bitmap.h"
#include "interface/Font.h"
#include "interface/Picture.h"
#include "interface/PictureRecorder.h"
#include "interface/ScrollBar.h"
#include "interface/Window.h"
#include "interface/WindowInternals.h"
#include "interface/WindowLock.h"
#include "surface/InputChannel.h"

namespace zolt {
// What PushState saves.
struct ViewState {
  DrawState draw;
  // Copied when the state is made, so be_plain_font must point to a font before the first view is
  // constructed.
  BFont font = *be_plain_font;
  BPoint pen;
};
}  // namespace zolt

// The background that PaintBackground draws. It owns its bitmap, a copy of the caller's. When
// tiling, only the left top corner of dst is used, as the place where the pattern starts.
struct BView::ViewBitmap {
  std::unique_ptr<BBitmap> bitmap;
  BRect src;
  BRect dst;
  uint32 options;
};

// The state is made here, so colours, font and pen can be set before the view is attached.
BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
    : BHandler(name),
      frame_(frame),
      resizing_mode_(resizingMode),
      flags_(flags),
      view_color_(make_color(255, 255, 255)),
      state_(std::make_unique<zolt::ViewState>()) {}

// A view owns its children and deletes them. It leaves its parent first, so the whole subtree is
// detached while the children still exist. By then the derived part of this view is gone, so its
// own detach hooks resolve to the empty ones of BView.
BView::~BView() {
  // Loops over a copy, so the loop holds even if SetTarget changes the list.
  for (BScrollBar* bar : std::vector(scroll_bars_)) bar->SetTarget(nullptr);
  if (parent_ != nullptr) parent_->RemoveChild(this);
  for (BView* child : children_) {
    // With the parent cleared, the child's destructor does not call RemoveChild, which would erase
    // from children_ during this loop.
    child->parent_ = nullptr;
    delete child;
  }
}

// --- hooks (defaults do nothing) ---
void BView::AttachedToWindow() {}
void BView::AllAttached() {}
void BView::DetachedFromWindow() {}
void BView::AllDetached() {}
void BView::Draw(BRect) {}
void BView::DrawAfterChildren(BRect) {}
void BView::MouseDown(BPoint) {}
void BView::MouseUp(BPoint) {}
void BView::MouseMoved(BPoint, uint32, const BMessage*) {}
void BView::KeyDown(const char*, int32) {}
void BView::KeyUp(const char*, int32) {}
void BView::Pulse() {}
void BView::FrameMoved(BPoint) {}
void BView::FrameResized(float, float) {}
void BView::WindowActivated(bool) {}
void BView::TargetedByScrollView(BView*) {}
void BView::MessageReceived(BMessage* message) { BHandler::MessageReceived(message); }

void BView::MakeFocus(bool focused) {
  ZOLT_ASSERT_WINDOW_LOCKED(window_);
  if (window_ == nullptr) return;
  window_->d_->SetFocus(this, focused);
}

bool BView::IsFocus() const { return window_ != nullptr && window_->CurrentFocus() == this; }

void BView::GetPreferredSize(float* width, float* height) {
  if (width != nullptr) *width = frame_.Width();
  if (height != nullptr) *height = frame_.Height();
}

void BView::ResizeToPreferred() {
  float w = 0, h = 0;
  GetPreferredSize(&w, &h);
  ResizeTo(w, h);
}

// --- tree ---
void BView::AddChild(BView* child, BView* before) {
  // A null child, one that already has a parent, or the view itself is ignored, so a view sits
  // under one parent at a time.
  ZOLT_ASSERT_WINDOW_LOCKED(window_);
  if (child == nullptr || child->parent_ != nullptr || child == this) return;
  // When before is not a child of this view, find yields the end, so the child is appended just as
  // for nullptr.
  auto at = std::find(children_.begin(), children_.end(), before);
  children_.insert(before == nullptr ? children_.end() : at, child);
  child->parent_ = this;
  if (window_ != nullptr) {
    // The child is already in the list with its parent set, because AttachTo takes the next
    // handler from parent_. Invalidate comes after it, since a view without a window ignores that
    // call.
    child->AttachTo(window_);
    window_->d_->PulseViewsChanged();
    child->Invalidate();
  }
}

// Unlinks a direct child and leaves it alive: the caller owns it afterwards. Null or a view that
// is not a direct child gives false. The destructor comes through here too.
bool BView::RemoveChild(BView* child) {
  ZOLT_ASSERT_WINDOW_LOCKED(window_);
  if (child == nullptr || !HasChild(child)) return false;
  BWindow* window = window_;
  // A child already detached is being deleted by a detach hook of its parent's.
  if (window != nullptr && child->window_ != nullptr) {
    // The area is measured while the child is still linked, because VisibleInWindow walks up
    // through parent_. A hidden child shows no pixels that need repainting.
    if (!child->IsHidden()) window->d_->AddDirty(child->VisibleInWindow());
    child->DetachFrom();
  }
  std::erase(children_, child);
  child->parent_ = nullptr;
  if (window != nullptr) window->d_->PulseViewsChanged();
  return true;
}

// Looks at direct children only and compares addresses without following the pointer, so it can be
// asked about a view that may already be deleted.
bool BView::HasChild(const BView* child) const {
  return std::find(children_.begin(), children_.end(), child) != children_.end();
}

bool BView::RemoveSelf() { return parent_ != nullptr && parent_->RemoveChild(this); }

int32 BView::CountChildren() const { return int32(children_.size()); }

BView* BView::ChildAt(int32 index) const {
  return index >= 0 && index < CountChildren() ? children_[size_t(index)] : nullptr;
}

BView* BView::NextSibling() const {
  if (parent_ == nullptr) return nullptr;
  const auto& s = parent_->children_;
  auto it = std::find(s.begin(), s.end(), this);
  return it == s.end() || it + 1 == s.end() ? nullptr : *(it + 1);
}

BView* BView::PreviousSibling() const {
  if (parent_ == nullptr) return nullptr;
  const auto& s = parent_->children_;
  auto it = std::find(s.begin(), s.end(), this);
  return it == s.begin() || it == s.end() ? nullptr : *(it - 1);
}

BView* BView::Parent() const {
  // Views added to the window itself have no parent, as the platform has it.
  if (parent_ != nullptr && window_ != nullptr && parent_ == window_->d_->TopView()) return nullptr;
  return parent_;
}

BWindow* BView::Window() const { return window_; }

// Searches depth first and includes this view, so with duplicate names a parent wins over its
// descendants and an earlier child's subtree wins over a later one.
BView* BView::FindView(const char* name) const {
  if (name == nullptr) return nullptr;
  if (Name() != nullptr && std::strcmp(Name(), name) == 0) return const_cast<BView*>(this);
  for (BView* child : children_) {
    if (BView* found = child->FindView(name)) return found;
  }
  return nullptr;
}

// AttachedToWindow runs before the children are attached and AllAttached after. For parent P with
// child C the order is P.AttachedToWindow, C.AttachedToWindow, C.AllAttached, P.AllAttached.
void BView::AttachTo(BWindow* window) {
  window_ = window;
  window->AddHandler(this);
  // Links the handler chain upwards, from view to parent and from the topmost view to the window.
  SetNextHandler(parent_ != nullptr ? static_cast<BHandler*>(parent_) : window);
  AttachedToWindow();
  // The hooks may change the tree: children they add are attached already.
  const std::vector<BView*> children = children_;
  for (BView* child : children) {
    // HasChild must be tested first: a hook may have deleted a view whose pointer is still in the
    // copy.
    if (HasChild(child) && child->window_ == nullptr) child->AttachTo(window);
  }
  AllAttached();
}

// Mirrors AttachTo: DetachedFromWindow runs before the children are detached and AllDetached
// after. window_ is still set in this view's hooks, so they can reach the window.
void BView::DetachFrom() {
  DetachedFromWindow();
  // The hooks may change the tree: children they delete are detached by that.
  const std::vector<BView*> children = children_;
  for (BView* child : children) {
    if (HasChild(child) && child->window_ != nullptr) child->DetachFrom();
  }
  AllDetached();
  // The window drops the view only after its hooks have run, and window_ is cleared last because
  // these calls go through it.
  window_->d_->ForgetView(this);
  window_->RemoveHandler(this);
  SetNextHandler(nullptr);
  window_ = nullptr;
}

// --- geometry ---
BRect BView::Frame() const { return frame_; }

// The scroll offset is the left top corner of the bounds. A frame of (10, 20, 110, 70) scrolled to
// (0, 30) has bounds (0, 30, 100, 80).
BRect BView::Bounds() const {
  return BRect(scroll_.x, scroll_.y, scroll_.x + frame_.Width(), scroll_.y + frame_.Height());
}

void BView::MoveTo(BPoint where) {
  ZOLT_ASSERT_WINDOW_LOCKED(window_);
  SetFrame(frame_.OffsetToCopy(where.x, where.y), true);
}
void BView::MoveTo(float x, float y) { MoveTo(BPoint(x, y)); }
void BView::MoveBy(float dx, float dy) { MoveTo(frame_.left + dx, frame_.top + dy); }

void BView::ResizeTo(float width, float height) {
  ZOLT_ASSERT_WINDOW_LOCKED(window_);
  SetFrame(BRect(frame_.left, frame_.top, frame_.left + width, frame_.top + height), true);
}
void BView::ResizeBy(float dw, float dh) { ResizeTo(frame_.Width() + dw, frame_.Height() + dh); }

// Moves, resizes and parent resizes all end here. A detached view still updates its frame and its
// children, but marks nothing dirty and gets no frame hooks.
void BView::SetFrame(BRect frame, bool notify) {
  if (frame == frame_) return;
  const bool attached = window_ != nullptr;
  // The old area is marked before frame_ changes and the new one by Invalidate afterwards. Without
  // the first, a moved view would leave its old pixels behind.
  if (attached) window_->d_->AddDirty(VisibleInWindow());
  const BRect old = frame_;
  frame_ = frame;
  const float dw = frame.Width() - old.Width(), dh = frame.Height() - old.Height();
  if (dw != 0 || dh != 0) {
    // Children are laid out before this view's own hooks run, so FrameResized sees them in their
    // new places.
    for (BView* child : children_) child->ParentResized(dw, dh);
  }
  if (!attached) return;
  Invalidate();
  if (!notify || (flags_ & B_FRAME_EVENTS) == 0) return;
  if (old.LeftTop() != frame.LeftTop()) FrameMoved(frame.LeftTop());
  if (dw != 0 || dh != 0) FrameResized(frame.Width(), frame.Height());
}

// Moves each edge by its own rule, held in four bits of the resizing mode. Say the parent grows 40
// wider and the child spans 10 to 60: left near and right far gives 10 to 100, both far gives 50
// to 100, both centre gives 30 to 80.
void BView::ParentResized(float dw, float dh) {
  using namespace zolt::follow;
  auto shift = [](uint32 rule, float d) { return rule == kFar ? d : rule == kCenter ? d / 2 : 0.0f; };
  uint32 l = (resizing_mode_ >> kLeftShift) & 0xf, r = (resizing_mode_ >> kRightShift) & 0xf;
  uint32 t = (resizing_mode_ >> kTopShift) & 0xf, b = (resizing_mode_ >> kBottomShift) & 0xf;
  if (l == 0 && r == 0) l = r = kNear;
  if (t == 0 && b == 0) t = b = kNear;
  BRect f = frame_;
  f.left += shift(l, dw);
  f.right += shift(r, dw);
  f.top += shift(t, dh);
  f.bottom += shift(b, dh);
  SetFrame(f, true);
}

void BView::ScrollTo(BPoint where) {
  ZOLT_ASSERT_WINDOW_LOCKED(window_);
  // Stops the round trip between view and scroll bar. The offset is not limited to any content
  // size here.
  if (where == scroll_) return;
  scroll_ = where;
  Invalidate();
  // The bars show the new offset; scrolling back from their SetValue stops on the unchanged offset.
  for (BScrollBar* bar : std::vector(scroll_bars_)) {
    bar->SetValue(bar->Orientation() == B_VERTICAL ? scroll_.y : scroll_.x);
  }
}
void BView::ScrollTo(float x, float y) { ScrollTo(BPoint(x, y)); }
void BView::ScrollBy(float dx, float dy) { ScrollTo(scroll_.x + dx, scroll_.y + dy); }

uint32 BView::ResizingMode() const { return resizing_mode_; }
void BView::SetResizingMode(uint32 mode) { resizing_mode_ = mode; }
uint32 BView::Flags() const { return flags_; }
void BView::SetFlags(uint32 flags) {
  ZOLT_ASSERT_WINDOW_LOCKED(window_);
  // The exclusive or leaves the bits that differ, so the window is told only when B_PULSE_NEEDED
  // itself was switched on or off.
  const bool pulse_changed = ((flags ^ flags_) & B_PULSE_NEEDED) != 0;
  flags_ = flags;
  if (pulse_changed && window_ != nullptr) window_->d_->PulseViewsChanged();
}

void BView::Show() {
  ZOLT_ASSERT_WINDOW_LOCKED(window_);
  if (!hidden_) return;
  hidden_ = false;
  // Has to follow the clearing of hidden_, because Invalidate ignores a hidden view. Under a
  // hidden ancestor it still does nothing.
  Invalidate();
}

void BView::Hide() {
  ZOLT_ASSERT_WINDOW_LOCKED(window_);
  // hidden_ is a flag and not a count: one Show undoes any number of Hide calls.
  if (hidden_) return;
  // Done before hidden_ is set. Afterwards IsHidden would be true and the area the view covered
  // would not be repainted.
  if (window_ != nullptr && !IsHidden()) window_->d_->AddDirty(VisibleInWindow());
  hidden_ = true;
  if (window_ != nullptr) window_->d_->ViewHidden(this);
}

// Checks this view and its ancestors, stopping before lookingFrom. With nullptr, or a view that is
// not an ancestor, it goes up to the root. The window's own hidden state is left out; the overload
// without arguments adds it.
bool BView::IsHidden(const BView* lookingFrom) const {
  for (const BView* v = this; v != nullptr && v != lookingFrom; v = v->parent_) {
    if (v->hidden_) return true;
  }
  return false;
}

bool BView::IsHidden() const { return IsHidden(nullptr) || (window_ != nullptr && window_->IsHidden()); }

void BView::ConvertToParent(BPoint* p) const { *p = ConvertToParent(*p); }
// Takes off the scroll offset, then adds the frame's corner. With the frame at (10, 20) and scroll
// (0, 30), the point (5, 40) becomes (15, 30). ConvertFromParent is the exact reverse.
BPoint BView::ConvertToParent(BPoint p) const { return p - scroll_ + frame_.LeftTop(); }
void BView::ConvertFromParent(BPoint* p) const { *p = ConvertFromParent(*p); }
BPoint BView::ConvertFromParent(BPoint p) const { return p - frame_.LeftTop() + scroll_; }
void BView::ConvertToParent(BRect* r) const { *r = ConvertToParent(*r); }
BRect BView::ConvertToParent(BRect r) const { return r.OffsetByCopy(frame_.left - scroll_.x, frame_.top - scroll_.y); }
void BView::ConvertFromParent(BRect* r) const { *r = ConvertFromParent(*r); }
BRect BView::ConvertFromParent(BRect r) const {
  return r.OffsetByCopy(scroll_.x - frame_.left, scroll_.y - frame_.top);
}

// Gives the window position of the view's point (0, 0), with the scroll offsets of the view and
// its ancestors included. Each conversion is a plain shift, so this one offset serves for every
// point of the view.
BPoint BView::OffsetInWindow() const {
  BPoint p;
  for (const BView* v = this; v != nullptr; v = v->parent_) p = v->ConvertToParent(p);
  return p;
}

// Cuts the rectangle to each ancestor's bounds on the way up, in that ancestor's coordinates.
// Siblings lying on top are not considered, and a view scrolled out of sight has nothing left.
BRect BView::VisibleInWindow() const {
  BRect r = ConvertToParent(Bounds());
  for (const BView* v = parent_; v != nullptr; v = v->parent_) r = v->ConvertToParent(r & v->Bounds());
  return r;
}

void BView::ConvertToScreen(BPoint* p) const { *p = ConvertToScreen(*p); }
BPoint BView::ConvertToScreen(BPoint p) const {
  p += OffsetInWindow();
  return window_ != nullptr ? window_->ConvertToScreen(p) : p;
}
void BView::ConvertFromScreen(BPoint* p) const { *p = ConvertFromScreen(*p); }
BPoint BView::ConvertFromScreen(BPoint p) const {
  if (window_ != nullptr) p = window_->ConvertFromScreen(p);
  return p - OffsetInWindow();
}
void BView::ConvertToScreen(BRect* r) const { *r = ConvertToScreen(*r); }
BRect BView::ConvertToScreen(BRect r) const {
  // The shift of the origin is applied to the whole rectangle, so its size stays the same.
  const BPoint d = ConvertToScreen(BPoint());
  return r.OffsetByCopy(d.x, d.y);
}
void BView::ConvertFromScreen(BRect* r) const { *r = ConvertFromScreen(*r); }
BRect BView::ConvertFromScreen(BRect r) const {
  const BPoint d = ConvertFromScreen(BPoint());
  return r.OffsetByCopy(d.x, d.y);
}

// --- input ---
void BView::GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue) {
  // Either output may be null. A detached view reports a default point and no buttons.
  BPoint where;
  uint32 pressed = 0;
  if (window_ != nullptr) {
    // A drag loop inside a hook shows what it drew so far.
    window_->d_->PresentIfNeeded();
    // The input position is in window coordinates, so the view's offset is subtracted from it
    // afterwards.
    window_->d_->Input().Current(&where, &pressed, checkMessageQueue);
    where -= OffsetInWindow();
  }
  if (location != nullptr) *location = where;
  if (buttons != nullptr) *buttons = pressed;
}

// The mask and options are stored even when a detached view returns B_ERROR. Capture is requested
// only from a window, and only for B_POINTER_EVENTS.
status_t BView::SetMouseEventMask(uint32 mask, uint32 options) {
  event_mask_ = mask;
  event_options_ = options;
  if (window_ == nullptr) return B_ERROR;
  if ((mask & B_POINTER_EVENTS) != 0) window_->d_->SetCapture(this, options);
  return B_OK;
}

// --- colours and state ---
void BView::SetViewColor(rgb_color color) {
  ZOLT_ASSERT_WINDOW_LOCKED(window_);
  if (color == view_color_) return;
  view_color_ = color;
  Invalidate();
}
void BView::SetViewColor(uint8 r, uint8 g, uint8 b, uint8 a) { SetViewColor(make_color(r, g, b, a)); }
rgb_color BView::ViewColor() const { return view_color_; }
// High and low colours reach the target when Paint next copies the state, so setting them repaints
// nothing, unlike the view colour.
void BView::SetHighColor(rgb_color color) { state_->draw.high = color; }
void BView::SetHighColor(uint8 r, uint8 g, uint8 b, uint8 a) { SetHighColor(make_color(r, g, b, a)); }
rgb_color BView::HighColor() const { return state_->draw.high; }
void BView::SetLowColor(rgb_color color) { state_->draw.low = color; }
void BView::SetLowColor(uint8 r, uint8 g, uint8 b, uint8 a) { SetLowColor(make_color(r, g, b, a)); }
rgb_color BView::LowColor() const { return state_->draw.low; }

// Copies the pixels, so the caller keeps its bitmap and may change or delete it. A null or invalid
// bitmap clears the background. If the copy cannot be made, the previous background stays.
void BView::SetViewBitmap(const BBitmap* bitmap, BRect srcRect, BRect dstRect, uint32, uint32 options) {
  ZOLT_ASSERT_WINDOW_LOCKED(window_);
  if (bitmap == nullptr || !bitmap->IsValid()) {
    ClearViewBitmap();
    return;
  }
  auto copy = std::make_unique<BBitmap>(bitmap->Bounds(), bitmap->ColorSpace());
  if (!copy->IsValid()) return;
  // The shorter of the two lengths limits the copy, so neither buffer is overrun.
  std::memcpy(copy->Bits(), bitmap->Bits(), size_t(std::min(copy->BitsLength(), bitmap->BitsLength())));
  view_bitmap_ = std::make_unique<ViewBitmap>(ViewBitmap{std::move(copy), srcRect, dstRect, options});
  Invalidate();
}

void BView::SetViewBitmap(const BBitmap* bitmap, uint32 followFlags, uint32 options) {
  // Null is handled here as well because Bounds() is called on the bitmap below.
  if (bitmap == nullptr) {
    ClearViewBitmap();
    return;
  }
  SetViewBitmap(bitmap, bitmap->Bounds(), bitmap->Bounds(), followFlags, options);
}

void BView::ClearViewBitmap() {
  ZOLT_ASSERT_WINDOW_LOCKED(window_);
  if (view_bitmap_ == nullptr) return;
  view_bitmap_.reset();
  Invalidate();
}

void BView::SetFont(const BFont* font, uint32 mask) {
  ZOLT_ASSERT_WINDOW_LOCKED(window_);
  if (font == nullptr) return;
  BFont& f = state_->font;
  // A full mask copies the whole font. Otherwise just the parts named in the mask are taken:
  // B_FONT_SIZE alone keeps the family, style, rotation and face.
  if ((mask & B_FONT_ALL) == B_FONT_ALL) {
    f = *font;
    return;
  }
  if ((mask & B_FONT_FAMILY_AND_STYLE) != 0) {
    font_family family;
    font_style style;
    font->GetFamilyAndStyle(&family, &style);
    (void)f.SetFamilyAndStyle(family, style);
  }
  if ((mask & B_FONT_SIZE) != 0) f.SetSize(font->Size());
  if ((mask & B_FONT_ROTATION) != 0) f.SetRotation(font->Rotation());
  if ((mask & B_FONT_FACE) != 0) f.SetFace(font->Face());
}

void BView::GetFont(BFont* font) const {
  if (font != nullptr) *font = state_->font;
}
void BView::SetFontSize(float size) { state_->font.SetSize(size); }
float BView::StringWidth(const char* text) const { return text == nullptr ? 0 : state_->font.StringWidth(text); }
float BView::StringWidth(const char* text, int32 length) const {
  return text == nullptr ? 0 : state_->font.StringWidth(text, length);
}
void BView::GetFontHeight(font_height* height) const {
  if (height != nullptr) state_->font.GetHeight(height);
}
void BView::SetPenSize(float size) { state_->draw.pen_size = size; }
float BView::PenSize() const { return state_->draw.pen_size; }
void BView::SetDrawingMode(drawing_mode mode) { state_->draw.mode = mode; }
drawing_mode BView::DrawingMode() const { return state_->draw.mode; }

// Saves a copy and leaves the current state as it is. Drawing state, font and pen are covered; the
// view colour, scroll offset and frame are not.
void BView::PushState() { saved_states_.push_back(std::make_unique<zolt::ViewState>(*state_)); }

void BView::PopState() {
  // A pop without a matching push leaves the state unchanged.
  if (saved_states_.empty()) return;
  state_ = std::move(saved_states_.back());
  saved_states_.pop_back();
}

void BView::MovePenTo(BPoint where) { state_->pen = where; }
void BView::MovePenTo(float x, float y) { MovePenTo(BPoint(x, y)); }
void BView::MovePenBy(float dx, float dy) { state_->pen += BPoint(dx, dy); }
BPoint BView::PenLocation() const { return state_->pen; }

// --- drawing ---
void BView::BeginPicture(BPicture* picture) {
  // From here until EndPicture, Target returns the recorder, so drawing goes into the picture and
  // not to the window. The picture is borrowed and must stay alive until then. Calls do not nest:
  // a second one replaces the first recorder.
  if (picture == nullptr) return;
  recording_ = picture;
  recorder_ = std::make_unique<zolt::PictureRecorder>(*picture);
}

BPicture* BView::EndPicture() {
  BPicture* picture = recording_;
  // The recorder was built on the picture, so it is destroyed before the picture is handed back.
  // The result is nullptr if none was being recorded.
  recorder_.reset();
  recording_ = nullptr;
  return picture;
}

void BView::Invalidate() { Invalidate(Bounds()); }

void BView::Invalidate(BRect rect) {
  ZOLT_ASSERT_WINDOW_LOCKED(window_);
  // Asks only about the view and its ancestors, so damage is still recorded while the window
  // itself is hidden.
  if (window_ == nullptr || IsHidden(nullptr)) return;
  const BPoint o = OffsetInWindow();
  window_->d_->AddDirty(rect.OffsetByCopy(o.x, o.y) & VisibleInWindow());
}

void BView::Flush() const {
  if (window_ != nullptr) window_->Flush();
}
void BView::Sync() const { Flush(); }

// The order matters: a recorder wins even when target_ is set. A detached or hidden view gets
// nullptr, which makes Paint skip the operation.
zolt::DrawTarget* BView::Target() {
  if (recorder_ != nullptr) return recorder_.get();
  if (target_ != nullptr) return target_;
  if (window_ == nullptr || IsHidden(nullptr)) return nullptr;
  return window_->d_->DirectTarget(this);
}

void BView::SyncTargetState(zolt::DrawTarget& target) const {
  const zolt::DrawState& s = state_->draw;
  target.SetHighColor(s.high);
  target.SetLowColor(s.low);
  target.SetPenSize(s.pen_size);
  target.SetDrawingMode(s.mode);
  target.SetFont(state_->font);
  // Recording uses a zero origin, so a picture holds view coordinates and can be replayed at
  // another place. Other targets need the view's position in the window.
  target.SetOrigin(recorder_ != nullptr ? BPoint() : OffsetInWindow());
}

// Runs one drawing operation. The state is copied into the target each time, so the view's setters
// need only change state_, and a target used by another view in between does no harm.
template <typename Op>
void BView::Paint(pattern p, Op&& op) {
  zolt::DrawTarget* target = Target();
  if (target == nullptr) return;
  SyncTargetState(*target);
  // Only solid patterns are drawn: low draws in the low colour, any other in the high.
  const bool low = std::memcmp(p.data, B_SOLID_LOW.data, sizeof p.data) == 0;
  // Shapes are drawn in the target's high colour, so the low colour stands in for it during this
  // operation and is replaced afterwards.
  if (low) target->SetHighColor(state_->draw.low);
  op(*target);
  if (low) target->SetHighColor(state_->draw.high);
}

void BView::StrokeLine(BPoint to, pattern p) { StrokeLine(state_->pen, to, p); }
void BView::StrokeLine(BPoint from, BPoint to, pattern p) {
  Paint(p, [&](zolt::DrawTarget& t) { t.StrokeLine(from, to); });
  // The pen moves even if there was no target, so a following StrokeLine(to) starts from the same
  // point either way.
  state_->pen = to;
}
void BView::StrokeRect(BRect r, pattern p) {
  Paint(p, [&](zolt::DrawTarget& t) { t.StrokeRect(r); });
}
void BView::FillRect(BRect r, pattern p) {
  Paint(p, [&](zolt::DrawTarget& t) { t.FillRect(r); });
}
void BView::StrokeRoundRect(BRect r, float xr, float yr, pattern p) {
  Paint(p, [&](zolt::DrawTarget& t) { t.StrokeRoundRect(r, xr, yr); });
}
void BView::FillRoundRect(BRect r, float xr, float yr, pattern p) {
  Paint(p, [&](zolt::DrawTarget& t) { t.FillRoundRect(r, xr, yr); });
}
void BView::StrokeEllipse(BRect r, pattern p) {
  Paint(p, [&](zolt::DrawTarget& t) { t.StrokeEllipse(r); });
}
// Centre and radii become a bounding box: centre (50, 50) with radii 20 and 10 gives (30, 40, 70,
// 60). The other centre overloads do the same.
void BView::StrokeEllipse(BPoint c, float xr, float yr, pattern p) {
  StrokeEllipse(BRect(c.x - xr, c.y - yr, c.x + xr, c.y + yr), p);
}
void BView::FillEllipse(BRect r, pattern p) {
  Paint(p, [&](zolt::DrawTarget& t) { t.FillEllipse(r); });
}
void BView::FillEllipse(BPoint c, float xr, float yr, pattern p) {
  FillEllipse(BRect(c.x - xr, c.y - yr, c.x + xr, c.y + yr), p);
}
void BView::StrokeArc(BRect r, float start, float arc, pattern p) {
  Paint(p, [&](zolt::DrawTarget& t) { t.StrokeArc(r, start, arc); });
}
void BView::StrokeArc(BPoint c, float xr, float yr, float start, float arc, pattern p) {
  StrokeArc(BRect(c.x - xr, c.y - yr, c.x + xr, c.y + yr), start, arc, p);
}
void BView::FillArc(BRect r, float start, float arc, pattern p) {
  Paint(p, [&](zolt::DrawTarget& t) { t.FillArc(r, start, arc); });
}
void BView::FillArc(BPoint c, float xr, float yr, float start, float arc, pattern p) {
  FillArc(BRect(c.x - xr, c.y - yr, c.x + xr, c.y + yr), start, arc, p);
}
void BView::StrokePolygon(const BPoint* points, int32 count, bool closed, pattern p) {
  // The count is checked before the cast to size_t, which would turn -1 into a huge length. The
  // span borrows the caller's array without copying it.
  if (points == nullptr || count <= 0) return;
  Paint(p, [&](zolt::DrawTarget& t) { t.StrokePolygon(std::span(points, size_t(count)), closed); });
}
void BView::FillPolygon(const BPoint* points, int32 count, pattern p) {
  if (points == nullptr || count <= 0) return;
  Paint(p, [&](zolt::DrawTarget& t) { t.FillPolygon(std::span(points, size_t(count))); });
}
void BView::StrokeTriangle(BPoint a, BPoint b, BPoint c, pattern p) {
  Paint(p, [&](zolt::DrawTarget& t) { t.StrokeTriangle(a, b, c); });
}
void BView::FillTriangle(BPoint a, BPoint b, BPoint c, pattern p) {
  Paint(p, [&](zolt::DrawTarget& t) { t.FillTriangle(a, b, c); });
}

void BView::InvertRect(BRect r) {
  const drawing_mode mode = state_->draw.mode;
  // Set in state_ and not on the target, because Paint copies the state over the target before
  // drawing.
  state_->draw.mode = B_OP_INVERT;
  FillRect(r);
  state_->draw.mode = mode;
}

void BView::BeginLineArray(int32 count) {
  line_array_.clear();
  // The count is only a hint for reserving memory, held between 0 and 256. AddLine may go past it.
  line_array_.reserve(size_t(std::clamp(count, 0, 256)));
}

void BView::AddLine(BPoint from, BPoint to, rgb_color color) { line_array_.push_back(Line{from, to, color}); }

// Nothing is drawn until this call. Each line's colour is put in the state as the high colour,
// since Paint reads it from there, and the caller's colour is restored at the end. The pen does
// not move.
void BView::EndLineArray() {
  const rgb_color high = state_->draw.high;
  for (const Line& line : line_array_) {
    state_->draw.high = line.color;
    Paint(B_SOLID_HIGH, [&](zolt::DrawTarget& t) { t.StrokeLine(line.from, line.to); });
  }
  state_->draw.high = high;
  line_array_.clear();
}

void BView::DrawChar(char c) { DrawChar(c, state_->pen); }
// A single char has no terminator after it, so the length of 1 is what keeps the read within it.
void BView::DrawChar(char c, BPoint baseline) { DrawString(&c, 1, baseline); }

void BView::DrawString(const char* text) { DrawString(text, state_->pen); }
void BView::DrawString(const char* text, BPoint baseline) {
  if (text != nullptr) DrawString(text, int32(std::strlen(text)), baseline);
}
void BView::DrawString(const char* text, int32 length, BPoint baseline) {
  if (text == nullptr || length <= 0) return;
  // Stops at a terminator inside the given length: "abc" with length 10 is drawn as 3 bytes.
  length = int32(strnlen(text, size_t(length)));
  Paint(B_SOLID_HIGH, [&](zolt::DrawTarget& t) { t.DrawString(text, length, baseline); });
  // Leaves the pen after the text, so the next DrawString without a position continues the line.
  state_->pen = baseline + BPoint(state_->font.StringWidth(text, length), 0);
}

void BView::DrawBitmap(const BBitmap* bitmap) { DrawBitmap(bitmap, BPoint()); }
void BView::DrawBitmap(const BBitmap* bitmap, BPoint where) {
  if (bitmap == nullptr) return;
  const BRect b = bitmap->Bounds();
  // The target rectangle has the bitmap's own size, so nothing is scaled.
  DrawBitmap(bitmap, b, b.OffsetToCopy(where.x, where.y));
}
void BView::DrawBitmap(const BBitmap* bitmap, BRect dstRect) {
  if (bitmap != nullptr) DrawBitmap(bitmap, bitmap->Bounds(), dstRect);
}
void BView::DrawBitmap(const BBitmap* bitmap, BRect srcRect, BRect dstRect) {
  if (bitmap == nullptr || !bitmap->IsValid()) return;
  Paint(B_SOLID_HIGH, [&](zolt::DrawTarget& t) { t.DrawBitmap(bitmap, srcRect, dstRect); });
}
// Takes the same path as DrawBitmap and does not return before that call has.
void BView::DrawBitmapAsync(const BBitmap* bitmap, BPoint where) { DrawBitmap(bitmap, where); }
void BView::DrawPicture(const BPicture* picture) { DrawPicture(picture, BPoint()); }
void BView::DrawPicture(const BPicture* picture, BPoint where) {
  if (picture == nullptr) return;
  Paint(B_SOLID_HIGH, [&](zolt::DrawTarget& t) { t.DrawPicture(picture, where); });
}

// Paints the view colour and the view bitmap over the current clip, before Draw.
void BView::PaintBackground(zolt::DrawTarget& target) {
  // Bounds() is in view coordinates, so the target needs this view's origin before anything is
  // filled.
  SyncTargetState(target);
  // A transparent view colour leaves what is already there. The colour is passed directly, so the
  // high colour is untouched for Draw.
  if (view_color_ != B_TRANSPARENT_COLOR) target.FillRectWith(Bounds(), view_color_);
  if (view_bitmap_ == nullptr) return;
  const ViewBitmap& vb = *view_bitmap_;
  if ((vb.options & B_TILE_BITMAP) != 0) {
    // Tiling covers the whole bounds, while the other branch draws the bitmap once, from src into
    // dst.
    target.TileBitmap(vb.bitmap.get(), Bounds(), vb.dst.LeftTop());
  } else {
    target.DrawBitmap(vb.bitmap.get(), vb.src, vb.dst);
  }
}
