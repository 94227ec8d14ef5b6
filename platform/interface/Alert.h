// BAlert: a small modal window with an icon for its kind, a text (lines split
// at "\n") and up to three buttons, the last one the default (Enter). Escape
// presses the button labelled "Cancel" or "No" if there is one, else button 0;
// SetShortcut gives a button a key of its own. Go() shows it, waits on the
// calling thread until a button is pressed, deletes the alert and returns the
// button's index; Go(invoker) returns at once and invokes a copy of the
// invoker's message with "which" = the index. The alert's own thread runs it;
// construct and Go from any one thread. Owns its buttons.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interface/Window.h"

class BInvoker;

enum button_width : uint32 { B_WIDTH_AS_USUAL = 0, B_WIDTH_FROM_WIDEST, B_WIDTH_FROM_LABEL };
enum alert_type : uint32 { B_EMPTY_ALERT = 0, B_INFO_ALERT, B_IDEA_ALERT, B_WARNING_ALERT, B_STOP_ALERT };

namespace zolt {
// What an alert says, as a test sees it.
struct AlertContent {
  std::string title;
  std::string text;
  std::vector<std::string> buttons;
  alert_type type = B_INFO_ALERT;
};
// Test seam, consulted by every Go before the alert shows: returns the index
// of the button to press at once (the alert then never shows), or a negative
// number to show the alert as usual. nullptr removes it. Any thread.
using AlertHook = int32 (*)(const AlertContent& alert, void* context);
void SetAlertHook(AlertHook hook, void* context);
}  // namespace zolt

class BAlert : public BWindow {
 public:
  BAlert(const char* title, const char* text, const char* button0, const char* button1 = nullptr,
         const char* button2 = nullptr, button_width width = B_WIDTH_AS_USUAL, alert_type type = B_INFO_ALERT);
  ~BAlert() override;

  // The index of the button pressed; -1 when the answer given by the test
  // seam names no button. The alert is deleted either way.
  int32 Go();
  status_t Go(BInvoker* invoker);  // takes the invoker

  void SetShortcut(int32 index, char key);
  char Shortcut(int32 index) const;
  int32 CountButtons() const;
  BButton* ButtonAt(int32 index) const;
  const char* Text() const;
  alert_type Type() const;
  zolt::AlertContent Content() const;

  void DispatchMessage(BMessage* message, BHandler* handler) override;  // Escape and shortcuts
  void MessageReceived(BMessage* message) override;                     // button presses
  bool QuitRequested() override;  // the close box does nothing: a button must answer

 private:
  class TextPane;
  struct Waiter;

  void Pressed(int32 index);
  int32 CancelIndex() const;

  std::string text_;
  alert_type type_;
  std::vector<BButton*> buttons_;  // children of the window
  std::vector<char> shortcuts_;
  std::shared_ptr<Waiter> waiter_;     // set by Go(): the caller waits on it
  std::unique_ptr<BInvoker> invoker_;  // set by Go(invoker)
};
