// Input through shown windows: routing to the topmost view, pointer capture,
// GetMouse inside a drag, coalesced moves, keyboard focus, pulse, the close
// box, activation and locking from other threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "WindowTestSupport.h"
#include "app/AppDefs.h"
#include "app/Application.h"
#include "interface/WindowInternals.h"
#include "kernel/OS.h"

namespace zolt::testing {
namespace {

// Injects pointer, key, wheel and window events into shown windows and compares the strings that
// views and windows append to a log with an expected list, so order, coordinates and surplus calls
// are checked together. Hooks run on the window's thread while the test body runs on another, so
// the tests go through Settled or Sync, or take the window's lock, before they read what a hook
// wrote. Clear comes after Show, and after any preparing move, so that only the events under test
// remain in the log. Where a gesture must be queued whole, the test holds the lock while injecting
// it.
class WindowInputTest : public WindowFixture {};

TEST_F(WindowInputTest, PressGoesToTheTopmostViewInItsCoordinates) {
  BWindow* w = MakePlainWindow();
  auto* first = new LogView(BRect(0, 0, 50, 50), "first", &log);
  auto* second = new LogView(BRect(25, 25, 75, 75), "second", &log);
  w->AddChild(first);
  w->AddChild(second);
  w->Show();
  Clear(w, &log);
  EventInjector in(w);
  // Both views contain (30,30); the one added later lies on top and gets the press alone, less its
  // origin: (30,30) - (25,25) = (5,5). The click at (10,12) below misses the second view and
  // reaches the first, whose origin is (0,0), unchanged.
  in.Press(BPoint(30, 30), B_SECONDARY_MOUSE_BUTTON);
  in.Release(BPoint(30, 30));
  in.Click(BPoint(10, 12));
  EXPECT_EQ(Settled(w, log), (HookLog{"second:down 5,5 b2", "second:up 5,5", "first:down 10,12 b1", "first:up 10,12"}));
}

TEST_F(WindowInputTest, MovesReportEnteringAndLeavingViews) {
  BWindow* w = MakePlainWindow();
  w->AddChild(new LogView(BRect(0, 0, 20, 20), "a", &log));
  w->AddChild(new LogView(BRect(40, 0, 60, 20), "b", &log));
  w->Show();
  Clear(w, &log);
  EventInjector in(w);
  in.MoveTo(BPoint(5, 5));
  in.MoveTo(BPoint(6, 5));
  // One move across two views makes two calls: first the old view's exit (t2) in its own
  // coordinates, then the new view's entry (t0) at 45 - 40 = 5. The next move, to (100,90), hits
  // no logging view, so only the exit from "b" is logged, at (60,90).
  in.MoveTo(BPoint(45, 5));
  in.MoveTo(BPoint(100, 90));
  EXPECT_EQ(Settled(w, log),
            (HookLog{"a:moved 5,5 t0", "a:moved 6,5 t1", "a:moved 45,5 t2", "b:moved 5,5 t0", "b:moved 60,90 t2"}));
}

// Captures the pointer on a press, as a knob does.
class CaptureView : public LogView {
 public:
  CaptureView(BRect frame, HookLog* log, uint32 options) : LogView(frame, "cap", log), options_(options) {}
  void MouseDown(BPoint where) override {
    // The press is logged before the capture is requested. A mask set inside MouseDown lasts only
    // until the buttons are released, so nothing here has to undo it.
    LogView::MouseDown(where);
    SetMouseEventMask(B_POINTER_EVENTS, options_);
  }

 private:
  uint32 options_;
};

TEST_F(WindowInputTest, CaptureKeepsPointerEventsUntilRelease) {
  BWindow* w = MakePlainWindow();
  w->AddChild(new CaptureView(BRect(0, 0, 20, 20), &log, B_LOCK_WINDOW_FOCUS));
  w->AddChild(new LogView(BRect(40, 0, 60, 20), "other", &log));
  w->Show();
  Clear(w, &log);
  EventInjector in(w);
  in.Press(BPoint(10, 10));
  // The press already placed the pointer in the view, so this first move reports inside (t1), not
  // entered (t0).
  in.MoveTo(BPoint(15, 10));
  in.MoveTo(BPoint(50, 10));  // over "other", outside the captor
  // The captor still gets the release, at a point outside its bounds. Earlier, "other" was not
  // told of the pointer above it; its first entry is the move after the release, at 51 - 40 = 11.
  in.Release(BPoint(50, 12));
  in.MoveTo(BPoint(51, 12));  // capture is over
  EXPECT_EQ(Settled(w, log), (HookLog{"cap:down 10,10 b1", "cap:moved 15,10 t1", "cap:moved 50,10 t3", "cap:up 50,12",
                                      "other:moved 11,12 t0"}));
}

struct HistoryCase {
  const char* name;
  // Passed to SetMouseEventMask by CaptureView, so the option takes effect during the press, while
  // the moves are already waiting in the queue.
  uint32 options;
  HookLog expected;
};

class PointerHistoryTest : public WindowFixture, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(PointerHistoryTest, QueuedMovesAreCoalescedOnlyWhenAsked) {
  BWindow* w = MakePlainWindow();
  w->AddChild(new CaptureView(BRect(0, 0, 20, 20), &log, GetParam().options));
  w->Show();
  Clear(w, &log);
  EventInjector in(w);
  // Hold the window so that the whole gesture is queued before the press is handled.
  w->Lock();
  in.Press(BPoint(1, 1));
  // Queues moves to x = 2, 3, 4 and 5. With history all four arrive; with B_NO_POINTER_HISTORY
  // only the newest, (5,1), does. The release is not merged with them and must still come last.
  for (int x = 2; x <= 5; x++) in.MoveTo(BPoint(float(x), 1));
  in.Release(BPoint(5, 1));
  w->Unlock();
  EXPECT_EQ(Settled(w, log), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Options, PointerHistoryTest,
                         ::testing::Values(HistoryCase{"history",
                                                       B_LOCK_WINDOW_FOCUS,
                                                       {"cap:down 1,1 b1", "cap:moved 2,1 t1", "cap:moved 3,1 t1",
                                                        "cap:moved 4,1 t1", "cap:moved 5,1 t1", "cap:up 5,1"}},
                                           HistoryCase{"no_history",
                                                       B_LOCK_WINDOW_FOCUS | B_NO_POINTER_HISTORY,
                                                       {"cap:down 1,1 b1", "cap:moved 5,1 t1", "cap:up 5,1"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tracks a drag inside MouseDown with GetMouse, the way older code does.
class DragLoopView : public LogView {
 public:
  DragLoopView(BRect frame, HookLog* log) : LogView(frame, "loop", log) {}
  void MouseDown(BPoint where) override {
    LogView::MouseDown(where);
    BPoint p;
    uint32 buttons = 0;
    // Five seconds in microseconds. If the release never turned up, the loop would end and the log
    // comparison would fail, instead of the window's thread hanging in this hook.
    const bigtime_t give_up = system_time() + 5'000'000;
    do {
      // With true, GetMouse takes pending mouse messages from the window's queue one at a time, so
      // each pass sees the next step of the drag rather than just the latest position.
      GetMouse(&p, &buttons, true);
      // Logs changes of position only, so repeated polls of one spot add nothing. The release
      // comes at the same point as the last move, which is why no "b0" entry is expected.
      if (p != last_) Add("track " + At(p) + " b" + std::to_string(buttons));
      last_ = p;
      // Skipped once the buttons are up, so the loop ends without a further delay.
      if (buttons != 0) snooze(500);
    } while (buttons != 0 && system_time() < give_up);
  }

 private:
  // Lies outside the view, so the first tracked point inside it counts as a change.
  BPoint last_{-1, -1};
};

TEST_F(WindowInputTest, GetMouseInsideMouseDownTakesTheQueuedDrag) {
  BWindow* w = MakePlainWindow();
  w->AddChild(new DragLoopView(BRect(10, 10, 60, 60), &log));
  w->Show();
  Clear(w, &log);
  EventInjector in(w);
  // Without the lock, MouseDown could start before the moves are queued, and polls in between
  // could log the press position as well.
  w->Lock();
  in.Drag(BPoint(20, 20), BPoint(40, 30), 2);  // press, (30,25), (40,30), release at (40,30)
  w->Unlock();
  // The loop took the moves and the release: they are not delivered again.
  EXPECT_EQ(Settled(w, log), (HookLog{"loop:down 10,10 b1", "loop:track 20,15 b1", "loop:track 30,20 b1"}));
  w->Lock();
  BPoint p;
  // Starts as a nonzero value so that the zero checked below proves GetMouse wrote it. Passing
  // false leaves the queue alone and asks for the current state: the drag ended at (40,30), which
  // is (30,20) in a view at (10,10).
  uint32 buttons = 7;
  static_cast<BView*>(w->FindView("loop"))->GetMouse(&p, &buttons, false);
  w->Unlock();
  EXPECT_EQ(p, BPoint(30, 20));
  EXPECT_EQ(buttons, 0u);
}

// Logs the wheel messages it gets.
class WheelView : public LogView {
 public:
  using LogView::LogView;
  void MessageReceived(BMessage* message) override {
    if (message->what != B_MOUSE_WHEEL_CHANGED) return LogView::MessageReceived(message);
    // Stays 0 if the message lacks the field, so such a message would be logged as "wheel 0"
    // rather than with an undefined number.
    float dy = 0;
    message->FindFloat("be:wheel_delta_y", &dy);
    Add("wheel " + std::to_string(int(dy)));
  }
};

TEST_F(WindowInputTest, WheelGoesToTheViewUnderThePointer) {
  BWindow* w = MakePlainWindow();
  w->AddChild(new WheelView(BRect(0, 0, 20, 20), "a", &log));
  w->AddChild(new WheelView(BRect(40, 0, 60, 20), "b", &log));
  w->Show();
  EventInjector in(w);
  // The wheel call carries only deltas, so the target depends on where the pointer was last seen.
  // The move therefore comes first, and the Clear after it drops the entry it logs.
  in.MoveTo(BPoint(45, 5));
  Clear(w, &log);
  in.Wheel(0, 3);
  EXPECT_EQ(Settled(w, log), (HookLog{"b:wheel 3"}));
}

// With a field holding the keyboard, the wheel still goes where the pointer
// is; a row that does not take the wheel hands it to the list holding it.
TEST_F(WindowInputTest, WheelIgnoresTheFocusAndClimbsToAViewThatTakesIt) {
  BWindow* w = MakePlainWindow();
  auto* list = new WheelView(BRect(0, 0, 60, 60), "list", &log);
  list->AddChild(new LogView(BRect(0, 0, 60, 20), "row", &log));
  auto* field = new WheelView(BRect(80, 0, 120, 20), "field", &log);
  w->AddChild(list);
  w->AddChild(field);
  w->Show();
  w->Lock();
  // Makes routing by focus visible: if the wheel followed the keyboard, every case below would log
  // "field:wheel 2".
  field->MakeFocus(true);
  w->Unlock();
  EventInjector in(w);
  // (10,40) is on the list below its row, and (10,10) is on the row, whose plain LogView passes
  // the message up to the list. (90,5) is on the field. (150,80) is on none of these views, so the
  // wheel is dropped and does not fall back to the focus view.
  const struct {
    BPoint where;
    HookLog got;
  } cases[] = {{BPoint(10, 40), {"list:wheel 2"}},
               {BPoint(10, 10), {"list:wheel 2"}},
               {BPoint(90, 5), {"field:wheel 2"}},
               {BPoint(150, 80), {}}};
  for (const auto& c : cases) {
    in.MoveTo(c.where);
    Clear(w, &log);
    in.Wheel(0, 2);
    EXPECT_EQ(Settled(w, log), c.got) << LogView::At(c.where);
  }
}

// Logs the shortcut message 'shct' wherever it arrives.
class ShortcutView : public LogView {
 public:
  using LogView::LogView;
  void MessageReceived(BMessage* m) override {
    if (m->what == 'shct') {
      Add("shortcut");
    } else {
      LogView::MessageReceived(m);
    }
  }
};

// Logs 'shct' as "window:" and the message's "name", or "window:shortcut" without one.
class ShortcutWindow : public BWindow {
 public:
  ShortcutWindow(BRect frame, HookLog* log) : BWindow(frame, "shortcuts", B_TITLED_WINDOW, 0), log_(log) {}
  void MessageReceived(BMessage* m) override {
    if (m->what == 'shct') {
      const char* name = nullptr;
      // The name is read only when FindString succeeds, and is copied into the log at once because
      // the pointer refers to data inside the message.
      log_->push_back(m->FindString("name", &name) == B_OK ? std::string("window:") + name : "window:shortcut");
    } else {
      BWindow::MessageReceived(m);
    }
  }

 private:
  // Not owned; the log must outlive the window, whose thread appends to it.
  HookLog* log_;
};

struct ShortcutCase {
  const char* name;
  bool to_view;
  bool delete_view;  // the target view is deleted before the key comes
  HookLog expected;
};

class ShortcutTest : public WindowFixture, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutTest, CommandKeysPostTheShortcutToItsTargetWhileItLives) {
  const ShortcutCase& c = GetParam();
  auto* w = MakeWindow<ShortcutWindow>(kFrame, &log);
  auto* view = new ShortcutView(BRect(0, 0, 20, 20), "target", &log);
  w->AddChild(view);
  if (c.to_view) {
    // With an explicit target the message goes to that view; the overload without one, below,
    // sends it to the window itself.
    w->AddShortcut('s', 0, new BMessage('shct'), view);
  } else {
    w->AddShortcut('s', 0, new BMessage('shct'));
  }
  w->Show();
  if (c.delete_view) {
    w->Lock();
    // RemoveChild detaches the view but does not delete it, so the test must. Both steps happen
    // under the lock, so no key can be handled between them. The shortcut stays registered, and
    // its empty expected log shows that the message is dropped, not redirected to the window.
    w->RemoveChild(view);
    delete view;
    w->Unlock();
  }
  Clear(w, &log);
  EventInjector in(w);
  in.KeyDown("s");  // without the command key: no shortcut
  in.KeyDown("s", 0, B_COMMAND_KEY);
  EXPECT_EQ(Settled(w, log), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Targets, ShortcutTest,
                         ::testing::Values(ShortcutCase{"window", false, false, {"window:shortcut"}},
                                           ShortcutCase{"view", true, false, {"target:shortcut"}},
                                           ShortcutCase{"deleted_view", true, true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each shortcut answers its own modifiers only, whatever order they were
// added in; the control bit the command key brings and the lock keys do not count.
TEST_F(WindowInputTest, ShortcutsMatchTheirModifiersExactly) {
  auto* w = MakeWindow<ShortcutWindow>(kFrame, &log);
  // The three shortcuts share one key and one message code, so the "name" string is the only thing
  // that tells which of them fired.
  for (const auto& [modifiers, name] :
       {std::pair{0u, "plain"}, std::pair{uint32(B_SHIFT_KEY), "shift"}, std::pair{uint32(B_OPTION_KEY), "option"}}) {
    auto* message = new BMessage('shct');
    message->AddString("name", name);
    w->AddShortcut('s', modifiers, message);
  }
  w->Show();
  EventInjector in(w);
  // Covers bits that must be ignored (control, the left-hand variants, the locks) and bits that
  // must match. Command+option+shift fires nothing, since neither the shift nor the option
  // shortcut equals it, and shift without command is an ordinary key.
  const struct {
    uint32 held;
    HookLog got;
  } cases[] = {
      {B_COMMAND_KEY, {"window:plain"}},
      {B_COMMAND_KEY | B_CONTROL_KEY | B_LEFT_COMMAND_KEY | B_LEFT_CONTROL_KEY, {"window:plain"}},
      {B_COMMAND_KEY | B_CONTROL_KEY | B_SHIFT_KEY | B_LEFT_SHIFT_KEY, {"window:shift"}},
      {B_COMMAND_KEY | B_SHIFT_KEY | B_CAPS_LOCK | B_NUM_LOCK | B_SCROLL_LOCK, {"window:shift"}},
      {B_COMMAND_KEY | B_OPTION_KEY, {"window:option"}},
      {B_COMMAND_KEY | B_OPTION_KEY | B_SHIFT_KEY, {}},
      {B_SHIFT_KEY, {}},
  };
  for (const auto& c : cases) {
    Clear(w, &log);
    in.KeyDown("s", 0, c.held);
    EXPECT_EQ(Settled(w, log), c.got) << std::hex << c.held;
  }
}

TEST_F(WindowInputTest, KeysGoToTheFocusView) {
  BWindow* w = MakePlainWindow();
  auto* a = new LogView(BRect(0, 0, 20, 20), "a", &log);
  auto* b = new LogView(BRect(40, 0, 60, 20), "b", &log);
  w->AddChild(a);
  w->AddChild(b);
  w->Show();
  EventInjector in(w);
  in.KeyDown("x");  // no focus: dropped
  w->Lock();
  b->MakeFocus();
  EXPECT_TRUE(b->IsFocus());
  // A window has a single focus view, so giving the focus to one view takes it from the other
  // without a separate MakeFocus(false).
  a->MakeFocus();
  EXPECT_FALSE(b->IsFocus());
  EXPECT_EQ(w->CurrentFocus(), a);
  w->Unlock();
  Clear(w, &log);
  in.KeyDown("q");
  in.KeyDown(std::string(1, char(B_ENTER)));
  EXPECT_EQ(Settled(w, log), (HookLog{"a:key q", "a:key \n"}));
}

struct PulseCase {
  const char* name;
  bool add_after_show;
};

class PulseTest : public WindowFixture, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(PulseTest, PulseReachesOnlyViewsThatNeedIt) {
  BWindow* w = MakePlainWindow();
  w->AddChild(new LogView(BRect(40, 0, 60, 20), "still", &log, B_FOLLOW_NONE, 0));
  w->SetPulseRate(100);  // raised to the floor, far below a busy loop
  auto* ticking = new LogView(BRect(0, 0, 20, 20), "tick", &log, B_FOLLOW_NONE, B_PULSE_NEEDED);
  // The two variants check that the timer starts both for a view already there when the window is
  // shown and for one attached while its thread is running, which needs the lock.
  if (!GetParam().add_after_show) w->AddChild(ticking);
  w->Show();
  if (GetParam().add_after_show) {
    w->Lock();
    w->AddChild(ticking);
    w->Unlock();
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int pulses = 0;
  while (pulses < 3 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    w->Lock();
    // The window's thread appends to the log on each pulse, so the count is taken under the lock,
    // while the sleep above happens without it so that pulses can get through.
    pulses = int(std::count(log.begin(), log.end(), "tick:pulse"));
    w->Unlock();
  }
  EXPECT_GE(pulses, 3);
  w->Lock();
  EXPECT_FALSE(Contains(log, "still:pulse"));
  // The getter returns the rate as requested, not the raised one the timer uses.
  EXPECT_EQ(w->PulseRate(), 100);
  // Without a view that needs it the timer stops: the window sleeps until a message comes.
  w->RemoveChild(ticking);
  delete ticking;
  EXPECT_EQ(WindowInternals::Of(*w).UntilPulse(system_time()), B_INFINITE_TIMEOUT);
  w->Unlock();
}

INSTANTIATE_TEST_SUITE_P(Attach, PulseTest,
                         ::testing::Values(PulseCase{"before_show", false}, PulseCase{"after_show", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowInputTest, TabMovesTheFocusThroughNavigableViewsInTreeOrder) {
  BWindow* w = MakePlainWindow();
  // Has no B_NAVIGABLE flag, so it never takes the focus itself, yet the search still goes down
  // into its children.
  auto* box = new LogView(BRect(0, 0, 100, 50), "box", &log, B_FOLLOW_NONE, 0);
  auto* first = new LogView(BRect(0, 0, 10, 10), "first", &log, B_FOLLOW_NONE, B_NAVIGABLE);
  auto* second = new LogView(BRect(20, 0, 30, 10), "second", &log, B_FOLLOW_NONE, B_NAVIGABLE);
  box->AddChild(first);
  box->AddChild(second);
  w->AddChild(box);
  auto* third = new LogView(BRect(0, 60, 10, 70), "third", &log, B_FOLLOW_NONE, B_NAVIGABLE);
  w->AddChild(third);
  w->AddChild(new LogView(BRect(20, 60, 30, 70), "plain", &log, B_FOLLOW_NONE, 0));
  w->Show();
  EventInjector in(w);
  const std::string tab(1, char(B_TAB));
  struct Step {
    uint32 modifiers;
    BView* focus;
  };
  // Starts with no focus, so the first Tab picks "first". Then it goes to the box's other child,
  // to "third", past "plain" and round to "first". Shift+Tab walks backwards, wrapping from
  // "first" to "third" and then going to "second".
  const Step steps[] = {{0, first}, {0, second}, {0, third}, {0, first}, {B_SHIFT_KEY, third}, {B_SHIFT_KEY, second}};
  for (const Step& s : steps) {
    in.KeyDown(tab, 0, s.modifiers);
    ASSERT_TRUE(app_.Sync(w));
    w->Lock();
    EXPECT_EQ(w->CurrentFocus(), s.focus) << (s.focus != nullptr ? s.focus->Name() : "none");
    w->Unlock();
  }
}

TEST_F(WindowInputTest, AShownModalWindowTakesTheInputOfTheOthers) {
  BWindow* plain = MakePlainWindow();
  plain->AddChild(new LogView(BRect(0, 0, 20, 20), "plain", &log));
  plain->Show();
  BWindow* modal = MakeWindow(BRect(300, 300, 399, 349), "alert", B_MODAL_WINDOW, 0);
  // Logs to a second list because each window runs its hooks on its own thread under its own lock;
  // one shared vector would be changed by both without protection.
  modal->AddChild(new LogView(BRect(0, 0, 20, 20), "modal", &other_log));
  modal->Show();
  Clear(plain, &log);
  Clear(modal, &other_log);
  EventInjector(plain).Click(BPoint(5, 5));
  EventInjector(plain).KeyDown("k");
  EventInjector(modal).Click(BPoint(5, 5));
  EXPECT_TRUE(Settled(plain, log).empty());
  EXPECT_EQ(Settled(modal, other_log), (HookLog{"modal:down 5,5 b1", "modal:up 5,5"}));

  modal->Lock();
  // Quit needs the lock held and destroys the window, so there is no Unlock, and the pointer must
  // not be used afterwards. The click that follows shows that the other window gets its input
  // back.
  modal->Quit();
  Clear(plain, &log);
  EventInjector(plain).Click(BPoint(5, 5));
  EXPECT_EQ(Settled(plain, log), (HookLog{"plain:down 5,5 b1", "plain:up 5,5"}));
}

class StubbornWindow : public BWindow {
 public:
  StubbornWindow() : BWindow(BRect(0, 0, 99, 99), "stubborn", B_TITLED_WINDOW, 0) {}
  bool QuitRequested() override {
    asked.fetch_add(1);
    return false;
  }
  // Atomic because the window's thread increments it while the test reads it without holding the
  // lock.
  std::atomic<int> asked{0};
};

TEST_F(WindowInputTest, CloseBoxAsksAndARefusingWindowStays) {
  auto* w = MakeWindow<StubbornWindow>();
  w->Show();
  EventInjector(w).CloseBox();
  ASSERT_TRUE(app_.Sync(w));
  EXPECT_EQ(w->asked.load(), 1);
  w->Lock();
  EXPECT_FALSE(w->IsHidden());
  w->Unlock();
  EXPECT_EQ(app_.App()->CountWindows(), 1);
}

TEST_F(WindowInputTest, CloseBoxQuitsAWindowThatAgrees) {
  BWindow* w = MakePlainWindow();
  w->Show();
  ASSERT_TRUE(app_.Sync(w));
  EventInjector(w).CloseBox();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Watches the application's window count rather than the window, which may be deleted at any
  // moment once the close box is handled.
  while (app_.App()->CountWindows() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(app_.App()->CountWindows(), 0);
}

class ActivationView : public LogView {
 public:
  using LogView::LogView;
  void WindowActivated(bool active) override { Add(active ? "active" : "inactive"); }
};

TEST_F(WindowInputTest, ActivationReachesViewsAndTheRelaunchRequestRaisesTheWindow) {
  BWindow* w = MakePlainWindow();
  w->AddChild(new ActivationView(BRect(0, 0, 10, 10), "v", &log));
  w->Show();
  Clear(w, &log);
  EventInjector(w).Activate(true);
  EXPECT_EQ(Settled(w, log), (HookLog{"v:active"}));
  w->Lock();
  EXPECT_TRUE(w->IsActive());
  w->Unlock();
  auto record = app_.SurfaceOf(w);
  ASSERT_NE(record, nullptr);
  // Takes the record's own mutex, not the window's lock, and returns a copy of the count, so it
  // can be called whether or not the window is locked.
  auto raised = [&] {
    std::lock_guard lock(record->mutex);
    return record->activations;
  };
  ASSERT_EQ(w->PostMessage(kActivateWindowRequest), B_OK);
  ASSERT_TRUE(app_.Sync(w));
  EXPECT_EQ(raised(), 0) << "an active window is not raised again";
  EventInjector(w).Activate(false);
  ASSERT_TRUE(app_.Sync(w));
  w->Lock();
  EXPECT_FALSE(w->IsActive());
  w->Activate();
  w->Activate();  // no answer yet: not asked twice
  w->Unlock();
  EXPECT_EQ(raised(), 1);
  // Unlike a repeated Activate, this request gets through while an earlier one is unanswered,
  // taking the count from 1 to 2.
  ASSERT_EQ(w->PostMessage(kActivateWindowRequest), B_OK);
  ASSERT_TRUE(app_.Sync(w));
  EXPECT_EQ(raised(), 2) << "a second launch asks again";
  w->Lock();
  // Asking to be raised does not make the window active: with no second Activate(true) injected,
  // the views see no further "active".
  EXPECT_EQ(log, (HookLog{"v:active", "v:inactive"}));
  w->Unlock();
}

// Counts presses in a plain int: only the window lock keeps it consistent.
class CountingView : public BView {
 public:
  explicit CountingView(BRect frame) : BView(frame, "count", B_FOLLOW_NONE, 0) {}
  void MouseDown(BPoint) override { count++; }
  int count = 0;
};

TEST_F(WindowInputTest, LockFromAnotherThreadExcludesTheWindowThread) {
  BWindow* w = MakePlainWindow();
  auto* v = new CountingView(BRect(0, 0, 50, 50));
  w->AddChild(v);
  w->Show();
  constexpr int kClicks = 200;
  std::thread other([&] {
    for (int i = 0; i < kClicks; i++) {
      // Guards the increment, a read and a write that would lose counts if MouseDown ran in
      // between, and the title change with it.
      ASSERT_TRUE(w->Lock());
      v->count++;
      w->SetTitle(i % 2 == 0 ? "even" : "odd");
      w->Unlock();
    }
  });
  EventInjector in(w);
  for (int i = 0; i < kClicks; i++) in.Click(BPoint(10, 10));
  // Joining first ensures that every title change and direct increment is done; the Sync after it
  // lets the window finish the queued clicks. The total is then 200 + 200 = 400, and the last
  // title comes from i = 199, which is odd.
  other.join();
  ASSERT_TRUE(app_.Sync(w));
  w->Lock();
  EXPECT_EQ(v->count, 2 * kClicks);
  EXPECT_STREQ(w->Title(), "odd");
  w->Unlock();
}

}  // namespace
}  // namespace zolt::testing
