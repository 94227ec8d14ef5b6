// A view's background is left out where its opaque children fill over it: the
// picture must be the one painting every background gives. Each case draws its tree
// twice on windows of their own, never shown (the test's thread draws them): once with
// the children's view colours, once with transparent children that fill the same
// colour from Draw, which no parent can count on, so the parent paints everything.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "interface/Bitmap.h"
#include "interface/WindowInternals.h"

namespace zolt::testing {
namespace {

constexpr rgb_color kParent{40, 120, 200, 255};

struct Child {
  BRect frame;
  rgb_color color;
  bool hidden = false;
  std::vector<Child> children;
};

struct BackgroundCase {
  std::string name;
  BRect parent;  // in the window
  BPoint scroll;
  bool tiled;  // a tiled bitmap over the parent's colour
  std::vector<Child> children;
  BRect dirty;  // redrawn after the full redraw; invalid: none
};

// A view whose colour is its view colour, or, in the reference tree, filled by its Draw.
class Block : public BView {
 public:
  Block(BRect frame, rgb_color color, bool fillsInDraw)
      : BView(frame, "block", B_FOLLOW_NONE, B_WILL_DRAW), color_(color), fills_in_draw_(fillsInDraw) {
    SetViewColor(fillsInDraw ? B_TRANSPARENT_COLOR : color);
  }
  void Draw(BRect) override {
    if (!fills_in_draw_) return;
    SetHighColor(color_);
    FillRect(Bounds());
  }

 private:
  rgb_color color_;
  bool fills_in_draw_;
};

// Blends a band over its background, so that what lies under it shows through.
class Backdrop : public BView {
 public:
  explicit Backdrop(BRect frame) : BView(frame, "backdrop", B_FOLLOW_NONE, B_WILL_DRAW) { SetViewColor(kParent); }
  void Draw(BRect) override {
    SetDrawingMode(B_OP_ALPHA);
    SetHighColor(make_color(250, 250, 0, 120));
    FillRect(BRect(1, 3, Bounds().right - 4, Bounds().bottom / 2));
    SetDrawingMode(B_OP_COPY);
  }
};

std::unique_ptr<BBitmap> Checks() {
  auto bitmap = std::make_unique<BBitmap>(BRect(0, 0, 4, 2), B_RGB32);
  for (int32 y = 0; y < 3; ++y) {
    auto* row = reinterpret_cast<uint32*>(static_cast<uint8*>(bitmap->Bits()) + y * bitmap->BytesPerRow());
    for (int32 x = 0; x < 5; ++x) row[x] = 0xff000000u | uint32(x * 50) << 16 | uint32(y * 90);
  }
  return bitmap;
}

void AddChildren(BView* parent, const std::vector<Child>& children, bool reference) {
  for (const Child& c : children) {
    auto* block = new Block(c.frame, c.color, reference);
    parent->AddChild(block);
    AddChildren(block, c.children, reference);
    if (c.hidden) block->Hide();
  }
}

class WindowBackground : public WindowFixture, public ::testing::WithParamInterface<BackgroundCase> {
 protected:
  // Draws the case's tree and gives the framebuffer, redrawn in full and then in the dirty part.
  Framebuffer Draw(bool reference) {
    const BackgroundCase& c = GetParam();
    BWindow* w = MakePlainWindow();
    auto* parent = new Backdrop(c.parent);
    const auto bitmap = Checks();
    if (c.tiled) parent->SetViewBitmap(bitmap.get(), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_TILE_BITMAP);
    w->AddChild(parent);
    AddChildren(parent, c.children, reference);
    parent->ScrollTo(c.scroll);
    WindowInternals& d = WindowInternals::Of(*w);
    d.show_level = 1;
    d.InvalidateAll();
    d.Update();
    if (c.dirty.IsValid()) {
      // Drawn outside an update, this marks nothing dirty: only the partial redraw may paint over it.
      parent->SetHighColor(make_color(0, 0, 0, 255));
      parent->FillRect(parent->Bounds());
      d.AddDirty(c.dirty);
      d.Update();
    }
    return d.Frame();
  }
};

TEST_P(WindowBackground, PaintsWhatPaintingEveryBackgroundGives) {
  const Framebuffer shown = Draw(false);
  const Framebuffer reference = Draw(true);
  ASSERT_EQ(shown.Width(), reference.Width());
  ASSERT_EQ(shown.Height(), reference.Height());
  for (int32 y = 0; y < shown.Height(); ++y) {
    for (int32 x = 0; x < shown.Width(); ++x) {
      ASSERT_EQ(shown.ColorAt(x, y), reference.ColorAt(x, y)) << x << "," << y;
    }
  }
}

constexpr rgb_color kRed{220, 0, 0, 255};
constexpr rgb_color kGreen{0, 200, 0, 255};
constexpr rgb_color kGrey{219, 219, 219, 255};
constexpr rgb_color kHalfClear{10, 10, 10, 40};  // the view colour copies, alpha and all
const BRect kNone(0, 0, -1, -1);

std::vector<Child> Rows(int32 n, float height, float gap, float width) {
  std::vector<Child> rows;
  for (int32 i = 0; i < n; ++i) {
    const float top = float(i) * (height + gap) + gap;
    rows.push_back(Child{BRect(0, top, width, top + height - 1),
                         i % 2 == 0 ? kGrey : kGreen,
                         false,
                         {Child{BRect(0, 0, width, height - 1), kGrey, false, {}}}});
  }
  return rows;
}

std::vector<Child> Grid(int32 columns, int32 rows) {
  std::vector<Child> grid;
  for (int32 i = 0; i < columns * rows; ++i) {
    const float x = float(i % columns) * 7 + 1, y = float(i / columns) * 5 + 1;
    grid.push_back(Child{BRect(x, y, x + 4, y + 2), i % 3 == 0 ? kRed : kGreen, false, {}});
  }
  return grid;
}

INSTANTIATE_TEST_SUITE_P(
    Trees, WindowBackground,
    ::testing::Values(
        BackgroundCase{
            "OneChildCoversAll", BRect(5, 5, 150, 80), {}, true, {Child{BRect(0, 0, 145, 75), kRed, false, {}}}, kNone},
        BackgroundCase{"RowsWithGaps", BRect(0, 0, 199, 99), {}, true, Rows(9, 8, 3, 199), kNone},
        BackgroundCase{"RowsWithoutBitmap", BRect(0, 0, 199, 99), {}, false, Rows(9, 8, 3, 150), kNone},
        BackgroundCase{"FractionalFrames",
                       BRect(3.5f, 2.25f, 160.5f, 90.75f),
                       {},
                       true,
                       {Child{BRect(0.5f, 0.5f, 40.5f, 30.4f), kRed, false, {}},
                        Child{BRect(50.49f, 10.51f, 90.5f, 60.5f), kGreen, false, {}},
                        Child{BRect(100.6f, 0, 156.4f, 88.5f), kGrey, false, {}}},
                       kNone},
        BackgroundCase{
            "ChildrenPastTheParent",
            BRect(20, 20, 120, 70),
            {},
            true,
            {Child{BRect(-10, -10, 30, 30), kRed, false, {}}, Child{BRect(60, 10, 200, 90), kGreen, false, {}}},
            kNone},
        BackgroundCase{"OverlappingChildren",
                       BRect(0, 0, 120, 90),
                       {},
                       true,
                       {Child{BRect(10, 10, 60, 60), kRed, false, {}}, Child{BRect(30, 30, 90, 80), kGreen, false, {}},
                        Child{BRect(0, 0, 120, 20), kGrey, false, {}}},
                       kNone},
        BackgroundCase{"HiddenChild",
                       BRect(0, 0, 120, 90),
                       {},
                       true,
                       {Child{BRect(0, 0, 120, 90), kRed, true, {}}, Child{BRect(10, 10, 30, 30), kGreen, false, {}}},
                       kNone},
        BackgroundCase{"TranslucentChild",
                       BRect(0, 0, 120, 90),
                       {},
                       true,
                       {Child{BRect(5, 5, 100, 60), kHalfClear, false, {}}},
                       kNone},
        BackgroundCase{"EmptyChild",
                       BRect(0, 0, 120, 90),
                       {},
                       true,
                       {Child{BRect(40, 40, 39, 60), kRed, false, {}}, Child{BRect(10, 10, 10, 10), kGreen, false, {}}},
                       kNone},
        BackgroundCase{"ScrolledParent", BRect(10, 5, 170, 95), BPoint(13.5f, 7.25f), true, Rows(8, 9, 2, 180), kNone},
        BackgroundCase{"ManyChildren", BRect(0, 0, 199, 99), {}, true, Grid(20, 14), kNone},
        BackgroundCase{
            "PartialRedraw", BRect(0, 0, 199, 99), {}, true, Rows(9, 8, 3, 170), BRect(20.5f, 6, 180, 47.5f)},
        BackgroundCase{"PartialRedrawOfFractionalFrames",
                       BRect(3.5f, 2.25f, 160.5f, 90.75f),
                       {},
                       false,
                       {Child{BRect(0.5f, 0.5f, 40.5f, 30.4f), kRed, false, {}},
                        Child{BRect(50.49f, 10.51f, 90.5f, 60.5f), kGreen, false, {}}},
                       BRect(30.5f, 20.5f, 70.5f, 50.5f)}),
    [](const auto& info) { return info.param.name; });

// Hides the child over its whole face while drawing, as a hook may.
class HidingBackdrop : public Backdrop {
 public:
  using Backdrop::Backdrop;
  void Draw(BRect update) override {
    Backdrop::Draw(update);
    if (ChildAt(0) != nullptr && !ChildAt(0)->IsHidden()) ChildAt(0)->Hide();
  }
};

TEST_F(WindowFixture, AChildHiddenWhileItsParentDrawsLeavesTheParentsColourAfterTheTurn) {
  BWindow* w = MakePlainWindow();
  auto* parent = new HidingBackdrop(BRect(0, 0, 99, 99));
  w->AddChild(parent);
  parent->AddChild(new Block(BRect(0, 0, 99, 99), kRed, false));
  WindowInternals& d = WindowInternals::Of(*w);
  d.show_level = 1;
  d.InvalidateAll();
  d.FinishTurn();
  EXPECT_EQ(d.Frame().ColorAt(50, 90), kParent);
}

}  // namespace
}  // namespace zolt::testing
