// The control base and the invoker: what Invoke posts and where, what SetValue
// and SetLabel do, the default target and colour, and targets that are gone.
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "app/Handler.h"
#include "interface/Control.h"
#include "interface/Invoker.h"
#include "kernel/OS.h"

namespace zolt::testing {
namespace {

constexpr uint32 kPlay = 'play';

// The caller owns the result until it is given to a control, which keeps it as its model message.
// The mode field lets a test see that the model's own data is sent along.
BMessage* PlayMessage(int16 mode) {
  auto* m = new BMessage(kPlay);
  m->AddInt16("-PAT-", mode);
  return m;
}

// A handler that records what reaches it; read with its window locked.
class RecordingHandler : public BHandler {
 public:
  RecordingHandler() : BHandler("recorder") {}
  // Keeps only the code, as the message itself belongs to the looper that delivers it.
  void MessageReceived(BMessage* message) override { whats.push_back(message->what); }
  std::vector<uint32> whats;
};

using ControlTest = ControlFixture;

TEST_F(ControlTest, InvokePostsACopyWithValueTimeAndSourceToTheWindow) {
  auto* control = new BControl(BRect(0, 0, 20, 20), "c", "label", PlayMessage(1), B_FOLLOW_NONE, B_WILL_DRAW);
  Show(control);
  // Taken before Invoke as a lower bound for the "when" field.
  const bigtime_t before = system_time();
  Locked([&] {
    control->SetValue(7);
    EXPECT_EQ(control->Invoke(), B_OK);
  });
  EXPECT_EQ(Take(), (std::vector<Sent>{{kPlay, 7}}));
  Locked([&] {
    // Take empties the list of sent messages but leaves last alone, so the whole message can still
    // be examined here.
    const BMessage& m = window->last;
    EXPECT_EQ(m.FindInt16("-PAT-", int16(0)), 1) << "the model's own fields travel too";
    int64 when = 0;
    EXPECT_EQ(m.FindInt64("when", &when), B_OK);
    EXPECT_GE(when, before);
    const void* source = nullptr;
    EXPECT_EQ(m.FindPointer("source", &source), B_OK);
    // The field holds a plain address. A control has more than one base class, whose addresses can
    // differ, so the comparison is made with its BView part.
    EXPECT_EQ(source, static_cast<const BView*>(control));
    EXPECT_FALSE(control->Message()->HasField("be:value")) << "the model message stays as it was";
  });
}

TEST_F(ControlTest, InvokeWithAnotherMessageCarriesTheValueToo) {
  auto* control = new BControl(BRect(0, 0, 20, 20), "c", nullptr, PlayMessage(0), B_FOLLOW_NONE, B_WILL_DRAW);
  Show(control);
  Locked([&] {
    control->SetValue(3);
    // This message is gone when the lambda ends, while the window is still locked and cannot have
    // handled it. Invoke therefore has to post a copy.
    BMessage other('othr');
    other.AddInt32("be:value", 99);  // replaced, not appended
    EXPECT_EQ(control->Invoke(&other), B_OK);
  });
  EXPECT_EQ(Take(), (std::vector<Sent>{{'othr', 3}}));
  Locked([&] {
    int32 count = 0;
    // Replacing leaves one entry, the control's 3. Appending would give a count of 2 with the
    // stale 99 first.
    EXPECT_EQ(window->last.GetInfo("be:value", nullptr, &count), B_OK);
    EXPECT_EQ(count, 1);
  });
}

TEST_F(ControlTest, SetValueRedrawsOnlyOnAChangeAndSendsNothing) {
  auto* control = new BControl(BRect(0, 0, 20, 20), "c", "x", PlayMessage(0), B_FOLLOW_NONE, B_WILL_DRAW);
  Show(control);
  struct Case {
    int32 value;
    bool redraws;
  };
  // The rows build on each other: 0 is the starting value, so nothing changes; 1 redraws; 1 again
  // does not; -5 does, and is kept as it is without clamping.
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{1, false}, Case{-5, true}}) {
    // Lets the window finish the redraw asked for by the row before, so that each row starts with
    // nothing to update.
    ASSERT_TRUE(app_.Sync(window));
    // Holding the lock from SetValue to the last check keeps the window's thread from drawing in
    // between, which would clear the flag. A failing ASSERT leaves only the lambda, so the window
    // is still unlocked.
    Locked([&] {
      ASSERT_FALSE(window->NeedsUpdate());
      control->SetValue(c.value);
      EXPECT_EQ(control->Value(), c.value);
      EXPECT_EQ(window->NeedsUpdate(), c.redraws) << "value " << c.value;
    });
  }
  EXPECT_TRUE(Take().empty());
}

TEST_F(ControlTest, SetLabelCopiesAndRedraws) {
  auto* control = new BControl(BRect(0, 0, 20, 20), "c", "Play", nullptr, B_FOLLOW_NONE, B_WILL_DRAW);
  Show(control);
  Locked([&] {
    char label[] = "Stop";
    control->SetLabel(label);
    // Spoils the caller's buffer: a control that kept the pointer would now read "Xtop".
    label[0] = 'X';
    EXPECT_STREQ(control->Label(), "Stop");
    EXPECT_TRUE(window->NeedsUpdate());
  });
  // Clears the update left by the first SetLabel, or the check on the unchanged label would see
  // it.
  ASSERT_TRUE(app_.Sync(window));
  Locked([&] {
    control->SetLabel("Stop");
    EXPECT_FALSE(window->NeedsUpdate()) << "the same label again draws nothing";
    // Taking the label away gives a null label back, not an empty string.
    control->SetLabel(nullptr);
    EXPECT_EQ(control->Label(), nullptr);
  });
}

TEST_F(ControlTest, AnExplicitTargetIsKeptAndADeletedOneGetsNothing) {
  auto* control = new BControl(BRect(0, 0, 20, 20), "c", nullptr, PlayMessage(0), B_FOLLOW_NONE, B_WILL_DRAW);
  auto* handler = new RecordingHandler;
  // The handler must belong to a looper before it can be a target; SetTarget refuses one that does
  // not.
  window->AddHandler(handler);
  ASSERT_EQ(control->SetTarget(handler), B_OK);
  Show(control);
  Locked([&] { EXPECT_EQ(control->Invoke(), B_OK); });
  // Had attaching set the default target, the window would have recorded the message.
  EXPECT_TRUE(Take().empty()) << "attaching keeps a target that was set";
  Locked([&] {
    EXPECT_EQ(handler->whats, std::vector<uint32>{kPlay});
    EXPECT_EQ(control->Target(), handler);
    // Taken out of the window before the delete, so the looper keeps no pointer to a dead handler.
    window->RemoveHandler(handler);
    delete handler;
    (void)control->Invoke();  // its result does not matter: nothing may arrive anywhere
  });
  // A target that is gone must not make the control fall back to its window.
  EXPECT_TRUE(Take().empty());
}

TEST_F(ControlTest, TakesOnTheParentsViewColourUnlessOneWasSet) {
  auto* parent = new BView(BRect(0, 0, 60, 40), "parent", B_FOLLOW_NONE, B_WILL_DRAW);
  parent->SetViewColor(10, 20, 30);
  auto* plain = new BControl(BRect(0, 0, 9, 9), "plain", nullptr, nullptr, B_FOLLOW_NONE, B_WILL_DRAW);
  auto* coloured = new BControl(BRect(20, 0, 29, 9), "coloured", nullptr, nullptr, B_FOLLOW_NONE, B_WILL_DRAW);
  coloured->SetViewColor(200, 0, 0);
  auto* top = new BControl(BRect(100, 0, 109, 9), "top", nullptr, nullptr, B_FOLLOW_NONE, B_WILL_DRAW);
  parent->AddChild(plain);
  parent->AddChild(coloured);
  window->AddChild(top);
  // Attaching the parent attaches its children with it, and the colours are settled then. Plain
  // takes 10, 20, 30 from its parent; coloured keeps its own; top sits directly in the window and
  // gets the panel colour.
  Show(parent);
  Locked([&] {
    EXPECT_TRUE(SameColor(plain->ViewColor(), make_color(10, 20, 30)));
    EXPECT_TRUE(SameColor(coloured->ViewColor(), make_color(200, 0, 0)));
    EXPECT_TRUE(SameColor(top->ViewColor(), ui_color(B_PANEL_BACKGROUND_COLOR)));
  });
}

TEST_F(ControlTest, DisablingTakesTheFocusAway) {
  auto* control = new BControl(BRect(0, 0, 20, 20), "c", nullptr, nullptr, B_FOLLOW_NONE, B_WILL_DRAW);
  Show(control);
  Locked([&] {
    control->MakeFocus(true);
    // Makes sure the focus was really there, or the last check would pass without disabling having
    // done anything.
    ASSERT_TRUE(control->IsFocus());
    control->SetEnabled(false);
    EXPECT_FALSE(control->IsEnabled());
    EXPECT_FALSE(control->IsFocus());
  });
}

TEST(InvokerTest, MessageCommandAndTargetRules) {
  BInvoker invoker;
  EXPECT_EQ(invoker.Message(), nullptr);
  EXPECT_EQ(invoker.Command(), 0u);
  // With neither message nor target the missing message is reported. Further down the message is
  // there and the target is missing, which also fails.
  EXPECT_EQ(invoker.Invoke(), B_BAD_VALUE) << "nothing to send";
  EXPECT_EQ(invoker.SetMessage(new BMessage('abcd')), B_OK);
  EXPECT_EQ(invoker.Command(), uint32('abcd'));
  BHandler loose("loose");
  EXPECT_EQ(invoker.SetTarget(&loose), B_BAD_VALUE) << "a handler outside any looper cannot be a target";
  EXPECT_FALSE(invoker.Messenger().IsValid());
  EXPECT_NE(invoker.Invoke(), B_OK) << "no target: nothing delivered";
  // Two nulls are a valid way to clear the target, unlike a handler without a looper.
  EXPECT_EQ(invoker.SetTarget(nullptr, nullptr), B_OK);
  EXPECT_EQ(invoker.SetMessage(nullptr), B_OK);
  EXPECT_EQ(invoker.Command(), 0u);
}

TEST_F(ControlTest, InvokerTargetsALoopersPreferredHandlerThroughAMessenger) {
  Show(new BView(BRect(0, 0, 1, 1), "v", B_FOLLOW_NONE, 0));
  // A null handler with a looper means whichever handler that looper prefers when the message
  // arrives.
  BInvoker invoker(new BMessage('ping'), nullptr, window);
  EXPECT_TRUE(invoker.IsTargetLocal());
  BLooper* looper = nullptr;
  EXPECT_EQ(invoker.Target(&looper), nullptr) << "the preferred handler is not named";
  EXPECT_EQ(looper, window);
  EXPECT_EQ(invoker.Invoke(), B_OK);
  // A plain invoker has no value to add, so the window records kNoValue. It does add "source",
  // without which the window would not record the message at all.
  EXPECT_EQ(Take(), (std::vector<Sent>{{'ping', kNoValue}}));
  // The messenger alone carries the target over to a second invoker.
  BInvoker copyTarget(new BMessage('pong'), invoker.Messenger());
  EXPECT_EQ(copyTarget.Invoke(), B_OK);
  EXPECT_EQ(Take(), (std::vector<Sent>{{'pong', kNoValue}}));
}

}  // namespace
}  // namespace zolt::testing
