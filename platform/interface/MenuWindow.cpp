#include "interface/MenuWindow.h"

#include <algorithm>

#include "app/AppDefs.h"
#include "app/Message.h"
#include "interface/Screen.h"
#include "interface/View.h"

namespace zolt {
namespace {

// A menu taller than the screen shows the part that fits and scrolls: by the wheel, by
// the arrow keys, and while the pointer rests within the edge band at its top or bottom.
constexpr float kEdgeBand = 12;
constexpr float kWheelStep = 20;
constexpr float kEdgeStep = 10;
constexpr bigtime_t kEdgePulse = 50000;

}  // namespace

// The view that draws the entries and takes the pointer and the keys.
class MenuWindow::Pane : public BView {
 public:
  // `visible` is the part of the entries' `content` height that the window shows.
  Pane(BRect visible, float content, std::vector<MenuEntry> entries, std::shared_ptr<MenuSession> session,
       std::vector<int32> prefix)
      : BView(visible, "zolt:menu", B_FOLLOW_ALL,
              content > visible.Height() ? B_WILL_DRAW | B_PULSE_NEEDED : B_WILL_DRAW),
        entries_(std::move(entries)),
        session_(std::move(session)),
        prefix_(std::move(prefix)),
        max_scroll_(std::max(0.0f, content - visible.Height())) {
    SetViewColor(B_TRANSPARENT_COLOR);
  }
  ~Pane() override { CloseChild(); }

  bool HasOpenChild() const { return child_.IsValid(); }

  bool Scrolls() const { return max_scroll_ > 0; }

  void Draw(BRect) override {
    MenuLook::DrawFrame(this, Bounds());
    for (size_t i = 0; i < entries_.size(); i++) MenuLook::DrawEntry(this, entries_[i], int32(i) == lit_, false);
  }

  void MouseDown(BPoint where) override {
    armed_ = true;
    Highlight(IndexAt(where));
    (void)SetMouseEventMask(B_POINTER_EVENTS);
  }
  // Leaving the menu keeps the highlight, so that the pointer can move on
  // into an open submenu.
  void MouseMoved(BPoint where, uint32, const BMessage*) override {
    if (Bounds().Contains(where)) Highlight(IndexAt(where));
  }
  void MouseUp(BPoint where) override {
    if (armed_) Choose(IndexAt(where));
  }

  // Pointer state that another window saw while it held the pointer.
  void Track(BPoint screen, uint32 buttons) {
    const BPoint local = ConvertFromScreen(screen);
    const int32 index = IndexAt(local);
    if (Bounds().Contains(local)) Highlight(index);
    const bool released = buttons_ != 0 && buttons == 0;
    buttons_ = buttons;
    if (buttons != 0 && index >= 0) armed_ = true;
    if (released && armed_) Choose(index);
  }

  void MessageReceived(BMessage* message) override {
    float delta = 0;
    if (message->what == B_MOUSE_WHEEL_CHANGED && message->FindFloat("be:wheel_delta_y", &delta) == B_OK) {
      ScrollAndFollow(delta * kWheelStep);
      return;
    }
    BView::MessageReceived(message);
  }

  void Pulse() override {
    BPoint where;
    uint32 buttons = 0;
    GetMouse(&where, &buttons, false);
    const BRect b = Bounds();
    if (where.x < b.left || where.x > b.right) return;
    if (where.y < b.top + kEdgeBand && where.y >= b.top - kEdgeBand) ScrollAndFollow(-kEdgeStep);
    if (where.y > b.bottom - kEdgeBand && where.y <= b.bottom + kEdgeBand) ScrollAndFollow(kEdgeStep);
  }

  void KeyDown(const char* bytes, int32 numBytes) override {
    if (numBytes != 1) return;
    switch (bytes[0]) {
      case B_UP_ARROW: Step(-1); break;
      case B_DOWN_ARROW: Step(+1); break;
      case B_LEFT_ARROW: session_->Switch(-1); break;
      case B_RIGHT_ARROW: session_->Switch(+1); break;
      case B_ENTER:
      case B_SPACE: Choose(lit_); break;
      case B_ESCAPE: session_->End({}); break;
      default: break;
    }
  }

 private:
  bool Highlightable(int32 index) const {
    if (index < 0 || index >= int32(entries_.size())) return false;
    const MenuEntry& e = entries_[size_t(index)];
    return e.enabled && !e.separator;
  }
  bool Choosable(int32 index) const { return Highlightable(index) && !entries_[size_t(index)].submenu; }
  int32 IndexAt(BPoint where) const {
    for (size_t i = 0; i < entries_.size(); i++) {
      if (entries_[i].frame.Contains(where)) return int32(i);
    }
    return -1;
  }
  void Highlight(int32 index) {
    if (!Highlightable(index)) index = -1;
    if (index == lit_) return;
    if (lit_ >= 0) Invalidate(entries_[size_t(lit_)].frame);
    lit_ = index;
    if (lit_ >= 0) Invalidate(entries_[size_t(lit_)].frame);
    CloseChild();
    if (lit_ >= 0 && entries_[size_t(lit_)].submenu) OpenChild(entries_[size_t(lit_)]);
  }
  void OpenChild(const MenuEntry& entry) {
    std::vector<int32> path = prefix_;
    path.push_back(lit_);
    const BPoint where = ConvertToScreen(BPoint(entry.frame.right + 1, entry.frame.top - MenuLook::kBorder));
    child_ =
        MenuWindow::Open(session_, entry.children, entry.child_bounds, where, entry.label.c_str(), std::move(path));
  }
  void CloseChild() {
    (void)child_.SendMessage(B_QUIT_REQUESTED);
    child_ = BMessenger();
  }
  // Moves the highlight to the next choosable entry, wrapping around, and shows it.
  void Step(int32 delta) {
    const int32 n = int32(entries_.size());
    int32 at = lit_ < 0 ? (delta > 0 ? -1 : n) : lit_;
    for (int32 k = 0; k < n; k++) {
      at = (at + delta + n) % n;
      if (Choosable(at)) {
        Highlight(at);
        ShowEntry(entries_[size_t(at)].frame);
        return;
      }
    }
  }
  void ScrollWithin(float top) { ScrollTo(0, std::clamp(top, 0.0f, max_scroll_)); }
  void ShowEntry(BRect frame) {
    const BRect b = Bounds();
    if (frame.top < b.top) ScrollWithin(frame.top - MenuLook::kBorder);
    if (frame.bottom > b.bottom) ScrollWithin(frame.bottom + MenuLook::kBorder - b.Height());
  }
  // The entry under a pointer that stays put changes as the entries move under it.
  void ScrollAndFollow(float dy) {
    if (!Scrolls()) return;
    ScrollWithin(Bounds().top + dy);
    BPoint where;
    uint32 buttons = 0;
    GetMouse(&where, &buttons, false);
    if (Bounds().Contains(where)) Highlight(IndexAt(where));
  }
  void Choose(int32 index) {
    if (!Choosable(index)) return;
    std::vector<int32> path = prefix_;
    path.push_back(index);
    session_->End(std::move(path));
  }

  std::vector<MenuEntry> entries_;
  std::shared_ptr<MenuSession> session_;
  std::vector<int32> prefix_;  // the path to this menu's item in its supermenus
  BMessenger child_;           // the open submenu's window
  float max_scroll_;           // how far the entries scroll up: their height beyond the screen's
  int32 lit_ = -1;
  bool armed_ = false;  // a press here, or a drag over the entries: a release may choose
  uint32 buttons_ = 0;
};

MenuWindow::MenuWindow(std::shared_ptr<MenuSession> session, BRect frame, const char* title, bool submenu)
    : BWindow(frame, title, B_NO_BORDER_WINDOW_LOOK, B_FLOATING_ALL_WINDOW_FEEL,
              B_NOT_MOVABLE | B_NOT_RESIZABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE |
                  B_WILL_ACCEPT_FIRST_CLICK),
      session_(std::move(session)),
      submenu_(submenu) {}

BMessenger MenuWindow::Open(std::shared_ptr<MenuSession> session, std::vector<MenuEntry> entries, BRect bounds,
                            BPoint where, const char* title, std::vector<int32> prefix) {
  BRect frame = bounds.OffsetToCopy(where.x, where.y);
  const BRect screen = BScreen().Frame();
  if (screen.IsValid()) {
    if (frame.right > screen.right) frame.OffsetBy(std::max(screen.left, screen.right - frame.Width()) - frame.left, 0);
    if (frame.bottom > screen.bottom) {
      frame.OffsetBy(0, std::max(screen.top, screen.bottom - frame.Height()) - frame.top);
    }
    frame.bottom = std::min(frame.bottom, screen.bottom);
  }
  // The window quits itself when the session ends, which deletes it.
  const bool submenu = !prefix.empty();
  auto* window = new MenuWindow(session, frame, title, submenu);
  window->pane_ = new Pane(frame.OffsetToCopy(0, 0), bounds.Height(), std::move(entries), session, std::move(prefix));
  window->AddChild(window->pane_);
  if (window->pane_->Scrolls()) window->SetPulseRate(kEdgePulse);
  window->pane_->MakeFocus(true);
  const BMessenger messenger(window);
  if (submenu) {
    session->AddWindow(messenger);
  } else {
    session->SetWindow(messenger, frame);
  }
  window->Show();
  return messenger;
}

void MenuWindow::MessageReceived(BMessage* message) {
  switch (message->what) {
    case kMenuPointer: {
      BPoint where;
      if (message->FindPoint("where", &where) == B_OK) pane_->Track(where, uint32(message->FindInt32("buttons")));
      return;
    }
    case kMenuKey: {
      const char* bytes = nullptr;
      if (message->FindString("bytes", &bytes) == B_OK && bytes != nullptr) {
        pane_->KeyDown(bytes, int32(std::char_traits<char>::length(bytes)));
      }
      return;
    }
    default: BWindow::MessageReceived(message);
  }
}

void MenuWindow::WindowActivated(bool active) {
  if (!active && !submenu_ && !pane_->HasOpenChild()) session_->End({});
}

bool MenuWindow::QuitRequested() {
  if (!submenu_) session_->End({});
  return true;
}

}  // namespace zolt
