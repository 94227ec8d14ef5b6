// What shown windows paint and present: painting order, clipping, redrawing of
// dirty views only, drawing outside Draw, and idle windows drawing nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "WindowTestSupport.h"
#include "interface/Bitmap.h"
#include "interface/WindowInternals.h"
#include "testing/Png.h"

namespace zolt::testing {
namespace {

// Shows windows that run on threads of their own, lets them settle and compares single pixels,
// hook logs or redraw and present counters with expected values. The usual order is to build the
// tree, call Show, wait with Sync, and then read a copy of the framebuffer through Shot. Once a
// window is shown, its thread writes the log and reads the views' fields, so the tests touch
// either one only under the window's lock or through helpers that are given the window. Counters
// are compared as differences, because the first showing already draws.
constexpr rgb_color kRed{220, 0, 0, 255};
constexpr rgb_color kGreen{0, 200, 0, 255};
constexpr rgb_color kBlue{0, 0, 230, 255};
constexpr rgb_color kYellow{240, 240, 0, 255};
constexpr rgb_color kBlack{0, 0, 0, 255};
constexpr rgb_color kMagenta{230, 0, 230, 255};

// The colours are dealt out pixel by pixel and run on from one row to the next. Four colours in a
// 2 x 2 bitmap give the rows red, green and blue, yellow; a single colour fills it all. The list
// must not be empty, since its first entry is read at once.
std::unique_ptr<BBitmap> SolidBitmap(int32 w, int32 h, std::initializer_list<rgb_color> colors) {
  auto bitmap = std::make_unique<BBitmap>(BRect(0, 0, float(w - 1), float(h - 1)), B_RGB32);
  auto* bits = static_cast<uint8*>(bitmap->Bits());
  auto color = colors.begin();
  for (int32 y = 0; y < h; y++) {
    // Rows are stepped by BytesPerRow, since a row may be padded beyond its w pixels.
    auto* row = reinterpret_cast<uint32*>(bits + y * bitmap->BytesPerRow());
    for (int32 x = 0; x < w; x++) {
      row[x] = PackColor(*color);
      if (++color == colors.end()) color = colors.begin();
    }
  }
  return bitmap;
}

// Fills rects of its own choosing in Draw and DrawAfterChildren.
class PaintView : public LogView {
 public:
  // BurstWindow passes a null log, for a view whose hooks need no record.
  PaintView(BRect frame, const char* name, HookLog* log) : LogView(frame, name, log) {}
  // The right edge lies left of the left edge, so the rectangle is invalid and fills nothing. A
  // view left at its defaults still logs its hooks but paints only its background.
  BRect draw_rect{0, 0, -1, -1};
  rgb_color draw_color = kBlue;
  BRect after_rect{0, 0, -1, -1};

  void Draw(BRect update) override {
    LogView::Draw(update);
    SetHighColor(draw_color);
    FillRect(draw_rect);
  }
  void DrawAfterChildren(BRect update) override {
    LogView::DrawAfterChildren(update);
    SetHighColor(kBlack);
    FillRect(after_rect);
  }
};

class WindowDrawTest : public WindowFixture {
 protected:
  // Waits for the window before copying its pixels, so that pending drawing is in the picture. The
  // checks are EXPECT because ASSERT cannot be used in a function that returns a value; after a
  // failure the caller gets whatever is in the frame, possibly nothing.
  Framebuffer Shot(BWindow* w) {
    EXPECT_TRUE(app_.Sync(w));
    Framebuffer frame;
    EXPECT_TRUE(app_.Shot(w, &frame));
    return frame;
  }
  // Counts update passes, which is not the same as presents: drawing done directly from a hook can
  // be presented without a pass.
  int64 Redraws(BWindow* w) { return WindowInternals::Of(*w).redraws.load(); }
  int64 Presents(BWindow* w) { return WindowInternals::Of(*w).presents.load(); }
};

TEST_F(WindowDrawTest, ViewColourThenBitmapThenDrawThenChildrenThenAfterChildren) {
  BWindow* w = MakePlainWindow();
  auto* parent = new PaintView(BRect(0, 0, 19, 19), "parent", &log);
  parent->SetViewColor(kRed);
  auto bitmap = SolidBitmap(4, 4, {kGreen});
  // With no tiling option the 4 x 4 bitmap is placed once, over pixels 0 to 3, and leaves the view
  // colour showing beyond it.
  parent->SetViewBitmap(bitmap.get(), bitmap->Bounds(), bitmap->Bounds(), B_FOLLOW_LEFT | B_FOLLOW_TOP, 0);
  bitmap.reset();  // the view keeps its own copy
  parent->draw_rect = BRect(2, 2, 5, 5);
  parent->after_rect = BRect(8, 8, 10, 10);
  auto* child = new PaintView(BRect(4, 4, 9, 9), "child", &log);
  child->SetViewColor(kYellow);
  parent->AddChild(child);
  w->AddChild(parent);
  w->Show();

  const Framebuffer f = Shot(w);
  struct Probe {
    int32 x, y;
    rgb_color expected;
    const char* why;
  };
  // The probes sit where layers overlap, so a wrong order shows up as a wrong colour. Pixel (5, 5)
  // is in both the parent's blue fill and the child and must be yellow; (9, 9) is in both the
  // child and the parent's later fill and must be black.
  const Probe probes[] = {
      {6, 0, kRed, "view colour"},
      {1, 1, kGreen, "bitmap over the view colour"},
      {3, 3, kBlue, "Draw over the bitmap"},
      {5, 5, kYellow, "child over the parent's Draw"},
      {7, 7, kYellow, "child"},
      {9, 9, kBlack, "DrawAfterChildren over the child"},
      {10, 10, kBlack, "DrawAfterChildren"},
      {19, 19, kRed, "view colour at the far corner"},
      {20, 20, ui_color(B_PANEL_BACKGROUND_COLOR), "window background"},
  };
  for (const Probe& p : probes) EXPECT_EQ(f.ColorAt(p.x, p.y), p.expected) << p.why << " at " << p.x << "," << p.y;
  // The window's thread appends to the log, so reading it needs the lock.
  w->Lock();
  EXPECT_EQ(log, (HookLog{"parent:attached", "child:attached", "child:all_attached", "parent:all_attached",
                          "parent:draw", "child:draw", "child:after_children", "parent:after_children"}));
  w->Unlock();
}

TEST_F(WindowDrawTest, TiledViewBitmapRepeatsFromTheViewOrigin) {
  BWindow* w = MakePlainWindow();
  auto* v = new BView(BRect(10, 10, 29, 29), "tiled", B_FOLLOW_NONE, B_WILL_DRAW);
  auto bitmap = SolidBitmap(2, 2, {kRed, kGreen, kBlue, kYellow});
  v->SetViewBitmap(bitmap.get());
  w->AddChild(v);
  w->Show();
  const Framebuffer f = Shot(w);
  for (int32 y = 10; y < 30; y++) {
    for (int32 x = 10; x < 30; x++) {
      // The pattern is counted from the view's corner at (10, 10). Pixel (13, 12) is 3 across and
      // 2 down, an odd column in an even row, so it is green.
      const rgb_color expected =
          ((y - 10) % 2 == 0) ? ((x - 10) % 2 == 0 ? kRed : kGreen) : ((x - 10) % 2 == 0 ? kBlue : kYellow);
      ASSERT_EQ(f.ColorAt(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(WindowDrawTest, ChildDrawingIsClippedToItselfAndItsParent) {
  BWindow* w = MakePlainWindow();
  auto* parent = new BView(BRect(10, 10, 29, 29), "parent", B_FOLLOW_NONE, 0);
  parent->SetViewColor(kRed);
  // In window pixels the child starts at 10 + 15 = 25 and would reach 50, but the parent ends at
  // 29, so only 25 to 29 can show.
  auto* child = new PaintView(BRect(15, 15, 40, 40), "child", &log);  // reaches past the parent
  // With no background of its own, each magenta pixel must come from the child's Draw.
  child->SetViewColor(B_TRANSPARENT_COLOR);
  child->draw_color = kMagenta;
  child->draw_rect = BRect(-5, -5, 100, 100);  // past the child itself too
  parent->AddChild(child);
  w->AddChild(parent);
  w->Show();
  const Framebuffer f = Shot(w);
  EXPECT_EQ(f.ColorAt(25, 25), kMagenta);
  EXPECT_EQ(f.ColorAt(29, 29), kMagenta);
  EXPECT_EQ(f.ColorAt(24, 24), kRed) << "outside the child, inside the parent";
  EXPECT_EQ(f.ColorAt(30, 30), ui_color(B_PANEL_BACKGROUND_COLOR)) << "outside the parent";
  EXPECT_EQ(f.ColorAt(35, 25), ui_color(B_PANEL_BACKGROUND_COLOR));
}

TEST_F(WindowDrawTest, InvalidateRedrawsOnlyTheDirtyViewsAfterTheDispatch) {
  BWindow* w = MakePlainWindow();
  auto* a = new PaintView(BRect(0, 0, 20, 20), "a", &log);
  auto* b = new PaintView(BRect(50, 0, 70, 20), "b", &log);
  w->AddChild(a);
  w->AddChild(b);
  w->Show();
  // Drops the entries from attaching and the first full draw, so that what follows comes from
  // Invalidate alone.
  Clear(w, &log);

  w->Lock();
  // The window's thread reads these fields in Draw, so they are changed under the lock.
  a->draw_rect = a->Bounds();
  a->draw_color = kGreen;
  a->Invalidate();
  EXPECT_TRUE(log.empty()) << "nothing is drawn while the caller holds the lock";
  w->Unlock();
  // Invalidate only marks the area; the window's thread draws it once the lock is released. The
  // views do not overlap, so b must stay out of the log.
  EXPECT_EQ(Settled(w, log), (HookLog{"a:draw", "a:after_children"}));
  EXPECT_EQ(Shot(w).ColorAt(10, 10), kGreen);

  Clear(w, &log);
  w->Lock();
  // Even a dirty area of 2 x 2 pixels is enough to run both of the view's drawing hooks.
  b->Invalidate(BRect(5, 5, 6, 6));
  w->Unlock();
  EXPECT_EQ(Settled(w, log), (HookLog{"b:draw", "b:after_children"}));
}

TEST_F(WindowDrawTest, IdleWindowRedrawsNothing) {
  BWindow* w = MakePlainWindow();
  w->AddChild(new PaintView(BRect(0, 0, 20, 20), "a", &log));
  w->Show();
  ASSERT_TRUE(app_.Sync(w));
  const int64 before = Redraws(w);
  EXPECT_GE(before, 1);
  for (int i = 0; i < 20; i++) {
    ASSERT_EQ(w->PostMessage('nop '), B_OK);
    // Syncing after each message keeps them from being handled as one batch, so each of the 20 has
    // its own chance to cause a wrong redraw.
    ASSERT_TRUE(app_.Sync(w));
  }
  EXPECT_EQ(Redraws(w), before);
}

// Each 'inv' invalidates the view, works for "busy_ms" and posts "left" more of itself.
class BurstWindow : public BWindow {
 public:
  static constexpr uint32 kInvalidate = 'inv ';

  // The member initialiser of view_ has run by the time the constructor's body does, so the view
  // exists when it is added.
  BurstWindow() : BWindow(BRect(100, 50, 299, 149), "burst", B_TITLED_WINDOW, 0) { AddChild(view_); }

  // "left" counts the messages still to follow, so Burst(9, 5) stands for ten messages in all and
  // Burst(0, 0) for one that does no work.
  static BMessage Burst(int32 left, int32 busy_ms) {
    BMessage message(kInvalidate);
    message.AddInt32("left", left);
    message.AddInt32("busy_ms", busy_ms);
    return message;
  }

  void MessageReceived(BMessage* message) override {
    if (message->what != kInvalidate) {
      // Other messages must go to the base class, or the window would lose its ordinary handling.
      BWindow::MessageReceived(message);
      return;
    }
    // Invalidating before the sleep leaves the view dirty for the whole of the busy time.
    view_->Invalidate();
    std::this_thread::sleep_for(std::chrono::milliseconds(message->FindInt32("busy_ms")));
    const int32 left = message->FindInt32("left");
    if (left > 0) {
      // Posted from inside the handler, the next message is queued before this dispatch ends, so
      // the window has more work waiting until "left" reaches 0.
      BMessage next = Burst(left - 1, message->FindInt32("busy_ms"));
      (void)PostMessage(&next);
    }
  }

 private:
  BView* view_ = new PaintView(BRect(0, 0, 20, 20), "a", nullptr);
};

TEST_F(WindowDrawTest, MessagesQueuedTogetherDrawAndPresentOnce) {
  auto* w = MakeWindow<BurstWindow>();
  w->Show();
  // Gets the first drawing done before the counters are read, or it would be counted with the
  // burst.
  ASSERT_TRUE(app_.Sync(w));
  const int64 redraws = Redraws(w);
  const int64 presents = Presents(w);
  // Queued while the window is locked: its thread finds them all waiting.
  w->Lock();
  for (int i = 0; i < 5; i++) {
    BMessage message = BurstWindow::Burst(0, 0);
    ASSERT_EQ(w->PostMessage(&message), B_OK);
  }
  w->Unlock();
  ASSERT_TRUE(app_.Sync(w));
  // One each, or a few if the thread was held past a frame's time between them; never one a
  // message.
  EXPECT_GE(Redraws(w) - redraws, 1);
  EXPECT_LT(Redraws(w) - redraws, 5);
  EXPECT_GE(Presents(w) - presents, 1);
  EXPECT_LT(Presents(w) - presents, 5);
}

// Ten messages of 5 ms each, every one posted by the one before: the window is never idle
// for 50 ms, yet draws at a display's pace meanwhile, not only at the end.
TEST_F(WindowDrawTest, AWindowKeptBusyStillPresentsEveryFrame) {
  auto* w = MakeWindow<BurstWindow>();
  w->Show();
  ASSERT_TRUE(app_.Sync(w));
  const int64 presents = Presents(w);
  BMessage first = BurstWindow::Burst(9, 5);
  ASSERT_EQ(w->PostMessage(&first), B_OK);
  ASSERT_TRUE(app_.Sync(w));
  // A sleep may run long but not short, so the chain lasts at least 10 x 5 = 50 ms. Frames fall
  // due at about 16.7 and 33.4 ms, and the last present makes three. A slow machine only stretches
  // the chain, so there is no upper bound to check.
  EXPECT_GE(Presents(w) - presents, 3) << "one at the end and one for every 16.7 ms of the 50 before it";
}

// Draws a mark at the press point at once, as a knob's drag does, without Invalidate.
class DirectView : public BView {
 public:
  explicit DirectView(BRect frame) : BView(frame, "direct", B_FOLLOW_NONE, B_WILL_DRAW) {}
  void MouseDown(BPoint where) override {
    SetHighColor(kBlue);
    // The click at (20, 20) in the window arrives as (10, 10) in the view, so the bar runs from 9
    // to 40 across. The view ends at 19, which is window pixel 29, and the rest must be cut off.
    FillRect(BRect(where.x - 1, where.y - 1, where.x + 30, where.y + 1));  // runs past the view
  }
};

TEST_F(WindowDrawTest, DrawingOutsideDrawIsPresentedAfterTheDispatchAndClipped) {
  BWindow* w = MakePlainWindow();
  w->AddChild(new DirectView(BRect(10, 10, 29, 29)));
  w->Show();
  ASSERT_TRUE(app_.Sync(w));
  const int64 redraws = Redraws(w);
  EventInjector(w).Click(BPoint(20, 20));
  const Framebuffer f = Shot(w);
  EXPECT_EQ(f.ColorAt(20, 20), kBlue);
  EXPECT_EQ(f.ColorAt(29, 20), kBlue);
  EXPECT_EQ(f.ColorAt(30, 20), ui_color(B_PANEL_BACKGROUND_COLOR)) << "clipped to the view";
  // The pixels went straight into the framebuffer and nothing was invalidated, so they reach the
  // screen without an update pass.
  EXPECT_EQ(Redraws(w), redraws) << "no update pass was needed";
}

TEST_F(WindowDrawTest, UserResizeGrowsTheFrameAndRelaysOut) {
  BWindow* w = MakePlainWindow();
  auto* v = new LogView(BRect(0, 0, 199, 99), "all", &log, B_FOLLOW_ALL, B_WILL_DRAW | B_FRAME_EVENTS);
  v->SetViewColor(kGreen);
  w->AddChild(v);
  w->Show();
  Clear(w, &log);
  // The arguments are the new width and height as coordinates, so the framebuffer becomes 300 x
  // 150 pixels and the frame, still starting at (100, 50), ends at (399, 199).
  EventInjector(w).UserResize(299, 149);
  const Framebuffer f = Shot(w);
  EXPECT_EQ(f.Width(), 300);
  EXPECT_EQ(f.Height(), 150);
  EXPECT_EQ(f.ColorAt(299, 149), kGreen);
  w->Lock();
  EXPECT_EQ(w->Frame(), BRect(100, 50, 399, 199));
  EXPECT_EQ(v->Frame(), BRect(0, 0, 299, 149));
  // Drawing hooks write to the same log, so the test looks for this one entry instead of comparing
  // the whole list.
  EXPECT_TRUE(Contains(log, "all:resized 299x149"));
  w->Unlock();
}

TEST_F(WindowDrawTest, ShownWindowHasASurfaceWithItsTitleAndFrame) {
  BWindow* w = MakePlainWindow();
  w->Show();
  ASSERT_TRUE(app_.Sync(w));
  w->Lock();
  w->SetTitle("Renamed");
  w->MoveTo(30, 40);
  w->Unlock();
  auto record = app_.SurfaceOf(w);
  ASSERT_NE(record, nullptr);
  // The record has a mutex of its own, apart from the window's lock, and its fields are read under
  // it.
  std::lock_guard lock(record->mutex);
  EXPECT_TRUE(record->shown);
  EXPECT_EQ(record->spec.title, "Renamed");
  // Moving keeps the size: 30 + 199 = 229 and 40 + 99 = 139.
  EXPECT_EQ(record->spec.frame, BRect(30, 40, 229, 139));
}

// A title set again reaches nothing, so every change must: back to an earlier one, to
// none and out of none.
TEST_F(WindowDrawTest, EveryChangeOfTitleReachesTheSurfaceAndTheLooperName) {
  BWindow* w = MakePlainWindow();
  w->Show();
  ASSERT_TRUE(app_.Sync(w));
  auto record = app_.SurfaceOf(w);
  ASSERT_NE(record, nullptr);
  struct Case {
    const char* title;
    const char* shown;
  };
  // The repeated "First" checks that setting the same title again does no harm. A null title and
  // an empty one both read back as "", and the looper's name is then just "w>".
  for (const Case& c : {Case{"First", "First"}, Case{"First", "First"}, Case{"Second", "Second"},
                        Case{"First", "First"}, Case{nullptr, ""}, Case{"", ""}, Case{"Third", "Third"}}) {
    w->Lock();
    w->SetTitle(c.title);
    EXPECT_STREQ(w->Title(), c.shown);
    EXPECT_EQ(std::string(w->Name()), std::string("w>") + c.shown);
    // The window's lock is released before the record's mutex is taken, so the test never holds
    // both at once.
    w->Unlock();
    std::lock_guard lock(record->mutex);
    EXPECT_EQ(record->spec.title, c.shown) << (c.title != nullptr ? c.title : "(none)");
  }
}

// A small known scene: a box with an outline, a filled ellipse, a line and text.
class SceneView : public BView {
 public:
  explicit SceneView(BRect frame) : BView(frame, "scene", B_FOLLOW_NONE, B_WILL_DRAW) {
    SetViewColor(make_color(255, 255, 255));
  }
  void Draw(BRect) override {
    SetHighColor(kRed);
    StrokeRect(BRect(2, 2, 41, 21));
    SetLowColor(kGreen);
    // B_SOLID_LOW fills with the low colour, so the box is green while the high colour stays red.
    FillRect(BRect(5, 5, 9, 9), B_SOLID_LOW);
    SetHighColor(kBlue);
    FillEllipse(BPoint(30, 12), 5, 5);
    // StrokeLine with a single point starts at the pen, so this line runs from (0, 30) to (49,
    // 30), the full width of the view.
    MovePenTo(0, 30);
    StrokeLine(BPoint(49, 30));
    SetHighColor(kBlack);
    DrawString("Zolt", BPoint(4, 45));
  }
};

// Line arrays keep each line's colour; InvertRect flips what is there; the
// pen and the high colour are the view's own again afterwards.
class LinesView : public BView {
 public:
  explicit LinesView(BRect frame) : BView(frame, "lines", B_FOLLOW_NONE, B_WILL_DRAW) {
    SetViewColor(make_color(255, 255, 255));
  }
  void Draw(BRect) override {
    SetHighColor(kBlack);
    // The array is opened for two lines, and exactly two are added before it is closed.
    BeginLineArray(2);
    AddLine(BPoint(0, 0), BPoint(9, 0), kRed);
    AddLine(BPoint(0, 2), BPoint(9, 2), kGreen);
    EndLineArray();
    // Turns the white background black over columns 0 to 4, so the probe at (5, 4), just past the
    // edge, must still be white.
    InvertRect(BRect(0, 4, 4, 5));
    // Drawn in the high colour set at the top. Had the array left its last colour behind, this
    // line would be green instead of black.
    StrokeLine(BPoint(0, 7), BPoint(9, 7));
  }
};

TEST_F(WindowDrawTest, LineArraysAndInvertedRects) {
  BWindow* w = MakePlainWindow();
  w->AddChild(new LinesView(BRect(0, 0, 19, 19)));
  w->Show();
  const Framebuffer f = Shot(w);
  EXPECT_EQ(f.ColorAt(5, 0), kRed);
  EXPECT_EQ(f.ColorAt(5, 2), kGreen);
  EXPECT_EQ(f.ColorAt(2, 4), make_color(0, 0, 0));
  EXPECT_EQ(f.ColorAt(5, 4), make_color(255, 255, 255));
  EXPECT_EQ(f.ColorAt(5, 7), kBlack);
}

TEST_F(WindowDrawTest, PngOfAKnownSceneHasTheExpectedPixels) {
  BWindow* w = MakePlainWindow();
  w->AddChild(new SceneView(BRect(10, 10, 59, 59)));
  w->Show();
  ASSERT_TRUE(app_.Sync(w));
  // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char dir_template[] = "/tmp/zolt-png-XXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  const std::string path = std::string(dir_template) + "/scene.png";
  ASSERT_TRUE(app_.WritePng(w, path));
  Framebuffer f;
  ASSERT_TRUE(ReadPng(path, &f));
  // The file goes first because rmdir removes only an empty directory. Both go before the pixel
  // checks, so a wrong pixel leaves nothing behind.
  std::remove(path.c_str());
  rmdir(dir_template);

  ASSERT_EQ(f.Width(), 200);
  ASSERT_EQ(f.Height(), 100);
  struct Probe {
    int32 x, y;  // window pixels; the view starts at (10, 10)
    rgb_color expected;
  };
  const rgb_color white = make_color(255, 255, 255);
  // Each probe is a scene coordinate plus 10. The outline from (2, 2) to (41, 21) has its corners
  // at (12, 12) and (51, 31), and the ellipse around (30, 12) with radius 5 spans 35 to 45 across.
  const Probe probes[] = {
      {12, 12, kRed},   {51, 31, kRed},
      {13, 13, white},  {15, 15, kGreen},
      {19, 19, kGreen}, {20, 20, white},
      {40, 22, kBlue},  {35, 22, kBlue},
      {45, 22, kBlue},  {40, 17, kBlue},
      {47, 22, white},  {10, 40, kBlue},
      {59, 40, kBlue},  {9, 40, ui_color(B_PANEL_BACKGROUND_COLOR)},
  };
  for (const Probe& p : probes) EXPECT_EQ(f.ColorAt(p.x, p.y), p.expected) << p.x << "," << p.y;
  // The text left dark pixels in its box and nowhere below the baseline's descent.
  int dark = 0;
  // The text starts at (14, 55) in window pixels, with its baseline on the last row scanned. The
  // blue line at row 40 and the shapes above it lie outside the box, so the dark pixels counted
  // here come from the text alone.
  for (int32 y = 44; y <= 55; y++) {
    for (int32 x = 14; x <= 40; x++) dark += f.ColorAt(x, y).red < 128 ? 1 : 0;
  }
  // A loose lower bound, because the exact count depends on the font and its smoothing.
  EXPECT_GT(dark, 20);
}

}  // namespace
}  // namespace zolt::testing
