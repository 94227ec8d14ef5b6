/*
 * Lays out and runs a modal alert window. The constructor wraps the text, measures it and the
 * labels in the plain font, sizes and places the window, then adds the text pane and the buttons.
 * Both forms of Go ask the hook for an answer before they show anything. A button press arrives as
 * a kButtonPressed message, whose "which" goes to Pressed; that invokes the invoker's message or
 * wakes the thread waiting in Go(). Shortcut keys and Escape take the same path, by invoking a
 * button.
 */
#include "interface/Alert.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <mutex>

#include "app/AppDefs.h"
#include "app/Message.h"
#include "interface/Button.h"
#include "interface/ControlLook.h"
#include "interface/Font.h"
#include "interface/Invoker.h"
#include "interface/Screen.h"
#include "interface/View.h"

namespace zolt {
namespace {

constexpr uint32 kButtonPressed = 'zALB';
constexpr float kMargin = 12;
constexpr float kIconSize = 32;
constexpr float kMinTextWidth = 240;
constexpr float kMaxTextWidth = 480;
constexpr float kButtonHeight = 24;
constexpr float kUsualButtonWidth = 75;
constexpr float kButtonPadding = 20;
constexpr float kButtonGap = 8;

struct HookSlot {
  std::mutex mutex;
  AlertHook hook = nullptr;  // guarded by mutex
  void* context = nullptr;   // guarded by mutex
};

// The static is built on first use, and the language makes that thread-safe, so a hook can be set
// from any thread or during static initialisation.
HookSlot& Hook() {
  static HookSlot slot;
  return slot;
}

// Negative: no answer, show the alert.
int32 AskHook(const AlertContent& content) {
  HookSlot& slot = Hook();
  // The hook runs with the mutex held, so it must not call SetAlertHook or the Go of another
  // alert: either would lock the same mutex again on this thread. In return, once SetAlertHook has
  // returned, the old hook and context are no longer in use.
  std::lock_guard lock(slot.mutex);
  return slot.hook != nullptr ? slot.hook(content, slot.context) : -1;
}

// Not inside a UTF-8 sequence: a continuation byte never starts a character.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// A line wider than the alert may be breaks after its last space that fits or, within a
// word wider than that (a long file name), after its last character that fits, so that
// the buttons stay on the screen. Every line keeps at least one character.
void AppendWrapped(std::string rest, std::vector<std::string>* lines) {
  while (be_plain_font->StringWidth(rest.c_str()) > kMaxTextWidth) {
    size_t fit = 0;
    size_t after_space = 0;
    for (size_t end = 1; end <= rest.size(); end++) {
      // A cut may fall only between characters. "aé" is three bytes: end 2 would split the "é" and
      // is skipped, end 3 is the end of the text and is accepted.
      if (end < rest.size() && !StartsCharacter(rest[end])) continue;
      // The first character is accepted without being measured, even if it is too wide by itself.
      // So cut is never 0 and each pass of the outer loop shortens rest.
      if (fit > 0 && be_plain_font->StringWidth(rest.substr(0, end).c_str()) > kMaxTextWidth) break;
      fit = end;
      if (rest[end - 1] == ' ') after_space = end;
    }
    const size_t cut = after_space > 0 ? after_space : fit;
    std::string head = rest.substr(0, cut);
    // For a head of spaces only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole head is erased. The spaces dropped here are still counted in cut, so they do not turn
    // up on the next line.
    head.erase(head.find_last_not_of(' ') + 1);
    lines->push_back(std::move(head));
    rest.erase(0, cut);
  }
  lines->push_back(std::move(rest));
}

// Never returns an empty list: "" gives one empty line, and "a\n" gives "a" and an empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    AppendWrapped(text.substr(start, end == std::string::npos ? std::string::npos : end - start), &lines);
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

float LineHeight() {
  font_height fh{};
  be_plain_font->GetHeight(&fh);
  return std::ceil(fh.ascent) + std::ceil(fh.descent) + std::ceil(fh.leading);
}

// Compares just the letters, in lower case: "&No" matches, while "No, thanks" becomes "nothanks"
// and does not. A null label matches nothing.
bool LooksLikeCancel(const char* text) {
  std::string word;
  for (const char* c = text; c != nullptr && *c != 0; c++) {
    if (std::isalpha(static_cast<unsigned char>(*c))) word += char(std::tolower(static_cast<unsigned char>(*c)));
  }
  return word == "cancel" || word == "no";
}

}  // namespace

void SetAlertHook(AlertHook hook, void* context) {
  HookSlot& slot = Hook();
  std::lock_guard lock(slot.mutex);
  slot.hook = hook;
  slot.context = context;
}

}  // namespace zolt

// What Go() waits on; shared, since the alert deletes itself.
struct BAlert::Waiter {
  std::mutex mutex;
  std::condition_variable pressed_cv;
  int32 index = -1;      // guarded by mutex
  bool pressed = false;  // guarded by mutex
};

// The icon and the lines of text, under the buttons.
class BAlert::TextPane : public BView {
 public:
  TextPane(BRect frame, std::vector<std::string> lines, alert_type type, float textLeft)
      : BView(frame, "zolt:alert_text", B_FOLLOW_ALL, B_WILL_DRAW),
        lines_(std::move(lines)),
        type_(type),
        text_left_(textLeft) {
    SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
  }

  void Draw(BRect) override {
    DrawIcon(
        BRect(zolt::kMargin, zolt::kMargin, zolt::kMargin + zolt::kIconSize - 1, zolt::kMargin + zolt::kIconSize - 1));
    font_height fh{};
    GetFontHeight(&fh);
    SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
    SetLowColor(ViewColor());
    const float line = zolt::LineHeight();
    for (size_t i = 0; i < lines_.size(); i++) {
      // DrawString places the baseline, so the first line is moved down by the ascent to put its
      // top at the margin.
      DrawString(lines_[i].c_str(), BPoint(text_left_, zolt::kMargin + std::ceil(fh.ascent) + float(i) * line));
    }
  }

 private:
  void DrawIcon(BRect r) {
    if (type_ == B_EMPTY_ALERT) return;
    const BPoint c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const float radius = r.Width() / 2;
    rgb_color fill{};
    switch (type_) {
      case B_INFO_ALERT: fill = make_color(70, 110, 200); break;
      case B_IDEA_ALERT: fill = make_color(240, 200, 40); break;
      case B_WARNING_ALERT: fill = make_color(250, 190, 0); break;
      default: fill = make_color(200, 30, 30); break;
    }
    SetHighColor(fill);
    if (type_ == B_WARNING_ALERT) {
      FillTriangle(BPoint(c.x, r.top), BPoint(r.right, r.bottom), BPoint(r.left, r.bottom));
    } else {
      FillEllipse(c, radius, radius);
    }
    SetHighColor(zolt::ControlLook::kDark);
    if (type_ == B_WARNING_ALERT) {
      StrokeTriangle(BPoint(c.x, r.top), BPoint(r.right, r.bottom), BPoint(r.left, r.bottom));
    } else {
      StrokeEllipse(c, radius, radius);
    }
    // The glyph: "i" for information, "!" for the rest.
    const bool info = type_ == B_INFO_ALERT || type_ == B_IDEA_ALERT;
    SetHighColor(info ? make_color(255, 255, 255) : make_color(0, 0, 0));
    // Both glyphs are a bar and a dot made from the same two rectangles. For "i" the dot spans c.y
    // - 9 to c.y - 7 and the bar starts below it at c.y - 4; for "!" the bar starts at c.y - 9 and
    // the dot follows it at c.y + 9.
    const float top = info ? c.y - 4 : c.y - 9;
    FillRect(BRect(c.x - 1, top, c.x + 1, c.y + 7));
    FillRect(BRect(c.x - 1, info ? c.y - 9 : c.y + 9, c.x + 1, info ? c.y - 7 : c.y + 11));
  }

  std::vector<std::string> lines_;
  alert_type type_;
  float text_left_;
};

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1, const char* button2,
               button_width width, alert_type type)
    : BWindow(BRect(0, 0, 99, 99), title, B_MODAL_WINDOW, B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_CLOSABLE),
      text_(text != nullptr ? text : ""),
      type_(type) {
  using namespace zolt;
  std::vector<std::string> labels;
  for (const char* label : {button0, button1, button2}) {
    // The first null label ends the list, so a label after it is ignored.
    if (label == nullptr) break;
    labels.emplace_back(label);
  }
  // Kept the same length as buttons_, so an index checked against CountButtons() is valid in both.
  shortcuts_.assign(labels.size(), 0);

  // Sizes from the plain font: the text block, then the row of buttons.
  std::vector<std::string> lines = Lines(text_);
  float text_width = 0;
  for (const std::string& line : lines) text_width = std::max(text_width, be_plain_font->StringWidth(line.c_str()));
  const float text_left = kMargin + (type_ == B_EMPTY_ALERT ? 0 : kIconSize + kMargin);
  std::vector<float> widths;
  float widest = 0;
  for (const std::string& label : labels) {
    widths.push_back(std::ceil(be_plain_font->StringWidth(label.c_str())) + kButtonPadding);
    widest = std::max(widest, widths.back());
  }
  // A label 40.2 wide gets 41 + 20 = 61. B_WIDTH_AS_USUAL raises that to 75, B_WIDTH_FROM_WIDEST
  // gives every button the widest width but at least 75, and B_WIDTH_FROM_LABEL leaves 61.
  for (float& w : widths) {
    if (width == B_WIDTH_FROM_WIDEST) w = std::max(widest, kUsualButtonWidth);
    if (width == B_WIDTH_AS_USUAL) w = std::max(w, kUsualButtonWidth);
  }
  float buttons_width = 0;
  for (float w : widths) buttons_width += w + kButtonGap;
  // The wider of text and button row decides. With an icon text_left is 56, so a short text needs
  // 56 + 240 + 12 = 308, while three buttons of 75 need 249 + 12 + 12 = 273; the result is 308.
  const float content_width =
      std::max({text_left + std::max(std::ceil(text_width), kMinTextWidth), buttons_width + kMargin}) + kMargin;
  const float text_bottom =
      std::max(kMargin + float(lines.size()) * LineHeight(), type_ == B_EMPTY_ALERT ? 0 : kMargin + kIconSize);
  const float height = text_bottom + kMargin + kButtonHeight + kMargin;

  // A BRect includes both edges, so its right and bottom are one less than the size in pixels.
  BRect frame(0, 0, std::ceil(content_width) - 1, std::ceil(height) - 1);
  const BRect screen = BScreen().Frame();
  if (screen.IsValid()) {
    // Centred across the screen, with a third of the free height above the alert and two thirds
    // below.
    frame.OffsetTo(std::floor(screen.left + (screen.Width() - frame.Width()) / 2),
                   std::floor(screen.top + (screen.Height() - frame.Height()) / 3));
  }
  MoveTo(frame.LeftTop());
  ResizeTo(frame.Width(), frame.Height());

  AddChild(new TextPane(Bounds(), std::move(lines), type_, text_left));
  // Right-aligned, in order, the last one (the default) rightmost.
  float right = frame.Width() - kMargin;
  const float top = frame.Height() - kMargin - kButtonHeight + 1;
  buttons_.assign(labels.size(), nullptr);
  // Works leftwards from the right margin. In a frame with Width() 299, right starts at 287, a
  // button of 75 spans 213 to 287, and the next one ends at 205.
  for (size_t k = labels.size(); k-- > 0;) {
    auto* message = new BMessage(kButtonPressed);
    message->AddInt32("which", int32(k));
    const BRect r(right - widths[k] + 1, top, right, top + kButtonHeight - 1);
    buttons_[k] = new BButton(r, "zolt:alert_button", labels[k].c_str(), message, B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
    right = r.left - kButtonGap;
  }
  // Added in a pass of their own, so that the children follow label order although the loop above
  // built them last to first.
  for (BButton* button : buttons_) AddChild(button);
  if (!buttons_.empty()) buttons_.back()->MakeDefault(true);  // attached: it tells the window itself
}

BAlert::~BAlert() = default;

zolt::AlertContent BAlert::Content() const {
  zolt::AlertContent content{Title(), text_, {}, type_};
  for (BButton* button : buttons_) content.buttons.emplace_back(button->Label() != nullptr ? button->Label() : "");
  return content;
}

int32 BAlert::Go() {
  const int32 answer = zolt::AskHook(Content());
  // Without buttons nothing could ever end the wait below, so the alert is not shown and the
  // result is -1.
  if (answer >= 0 || buttons_.empty()) {
    const int32 result = answer >= 0 && answer < CountButtons() ? answer : -1;
    if (Lock()) Quit();
    return result;
  }
  auto waiter = std::make_shared<Waiter>();
  // Set before Show(), so that the window's thread finds it at the first press. The local pointer
  // keeps the mutex and condition variable alive independently of the alert.
  waiter_ = waiter;
  Show();
  int32 index = -1;
  {
    std::unique_lock lock(waiter->mutex);
    // The predicate handles spurious wake-ups, and also a press that came before this thread began
    // to wait.
    waiter->pressed_cv.wait(lock, [&] { return waiter->pressed; });
    index = waiter->index;
  }
  // Quit deletes the alert, so no member may be used after it; index is a local copy.
  if (Lock()) Quit();
  return index;
}

status_t BAlert::Go(BInvoker* invoker) {
  invoker_.reset(invoker);
  const int32 answer = zolt::AskHook(Content());
  if (answer >= 0 || buttons_.empty()) {
    const bool valid = answer >= 0 && answer < CountButtons();
    if (valid) Pressed(answer);
    if (Lock()) Quit();
    return valid ? B_OK : B_BAD_INDEX;
  }
  // From here the window's own thread may delete the alert after a press, so nothing below may
  // touch a member.
  Show();
  return B_OK;
}

void BAlert::Pressed(int32 index) {
  if (invoker_ != nullptr && invoker_->Message() != nullptr) {
    // "which" goes into a copy, so the invoker's own message stays as the caller made it.
    BMessage copy(*invoker_->Message());
    copy.AddInt32("which", index);
    (void)invoker_->Invoke(&copy);
  }
  if (waiter_ != nullptr) {
    {
      std::lock_guard lock(waiter_->mutex);
      // Only the first press counts. Another one may be handled before the waiting thread quits
      // the window, and must not change the answer.
      if (waiter_->pressed) return;
      waiter_->pressed = true;
      waiter_->index = index;
    }
    waiter_->pressed_cv.notify_all();
  }
}

void BAlert::SetShortcut(int32 index, char key) {
  if (index >= 0 && index < CountButtons()) shortcuts_[size_t(index)] = key;
}

char BAlert::Shortcut(int32 index) const {
  return index >= 0 && index < CountButtons() ? shortcuts_[size_t(index)] : 0;
}

int32 BAlert::CountButtons() const { return int32(buttons_.size()); }

BButton* BAlert::ButtonAt(int32 index) const {
  return index >= 0 && index < CountButtons() ? buttons_[size_t(index)] : nullptr;
}

const char* BAlert::Text() const { return text_.c_str(); }
alert_type BAlert::Type() const { return type_; }

int32 BAlert::CancelIndex() const {
  for (int32 i = 0; i < CountButtons(); i++) {
    if (zolt::LooksLikeCancel(buttons_[size_t(i)]->Label())) return i;
  }
  // With no such label Escape falls to button 0, which must exist: DispatchMessage checks that
  // buttons_ is not empty before it uses this index.
  return 0;
}

// Takes keys before normal dispatch, so they work whichever view has the focus. Only single-byte
// keys are looked at, and the match is case-sensitive: 'y' does not answer to 'Y'. Shortcuts are
// tried before Escape, so a button given B_ESCAPE as its shortcut wins over CancelIndex().
void BAlert::DispatchMessage(BMessage* message, BHandler* handler) {
  if (message->what == B_KEY_DOWN && !buttons_.empty()) {
    const char* bytes = nullptr;
    if (message->FindString("bytes", &bytes) == B_OK && bytes != nullptr && bytes[0] != 0 && bytes[1] == 0) {
      for (int32 i = 0; i < CountButtons(); i++) {
        if (shortcuts_[size_t(i)] != 0 && shortcuts_[size_t(i)] == bytes[0]) {
          (void)buttons_[size_t(i)]->Invoke();
          return;
        }
      }
      if (bytes[0] == B_ESCAPE) {
        (void)buttons_[size_t(CancelIndex())]->Invoke();
        return;
      }
    }
  }
  BWindow::DispatchMessage(message, handler);
}

void BAlert::MessageReceived(BMessage* message) {
  if (message->what != zolt::kButtonPressed) {
    BWindow::MessageReceived(message);
    return;
  }
  int32 which = -1;
  // A message with a missing or out-of-range index is dropped, and the alert stays open.
  if (message->FindInt32("which", &which) != B_OK || which < 0 || which >= CountButtons()) return;
  Pressed(which);
  // Go() deletes a modal alert itself; an asynchronous one goes now.
  if (waiter_ == nullptr) Quit();
}

bool BAlert::QuitRequested() { return false; }
