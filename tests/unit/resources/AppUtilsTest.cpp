// AppUtils against this test's own executable, which carries the program's
// resource section (the build adds it, as it does to zolt).
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ResourceTestSupport.h"
#include "app/Application.h"
#include "app/Message.h"
#include "interface/Bitmap.h"
#include "interface/Picture.h"
#include "resources/AppResources.h"
#include "resources/IconColorMap.h"
#include "storage/Path.h"
#include "support/TypeConstants.h"
#include "surface/Display.h"
#include "util/AppUtils.h"

namespace resources_test {
namespace {

// The broadcast cases match against pieces of this string, so changing it means changing them as
// well.
constexpr char kSignature[] = "application/x-vnd.Zolt-ResourcesTest";

// Resolves the kernel's link to the running binary into an absolute path. An empty string means
// failure, which callers have to check before comparing.
std::string SelfPath() {
  char self[PATH_MAX];
  if (realpath("/proc/self/exe", self) == nullptr) return {};
  return self;
}

class AppUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the application is constructed, so that another process running under the
    // same signature does not get in the way.
    zolt::SetSingleLaunchEnabled(false);
    app_ = std::make_unique<BApplication>(kSignature);
  }
  std::unique_ptr<BApplication> app_;
};

TEST_F(AppUtilsTest, PathsNameThisExecutableAndItsDirectory) {
  const std::string self = SelfPath();
  ASSERT_FALSE(self.empty());
  BPath path;
  GetAppPath(&path);
  ASSERT_EQ(path.InitCheck(), B_OK);
  EXPECT_EQ(std::string(path.Path()), self);
  BPath directory;
  GetAppDirectoryPath(&directory);
  ASSERT_EQ(directory.InitCheck(), B_OK);
  // The expected directory is everything before the last slash, without the slash itself:
  // "/a/b/test" gives "/a/b".
  EXPECT_EQ(std::string(directory.Path()), self.substr(0, self.rfind('/')));
}

enum class Getter { kPicture, kBitmap };

struct GetterCase {
  const char* what;
  Getter getter;
  uint32 id;
  bool found;
};

// Takes WithParamInterface rather than TestWithParam because AppUtilsTest already brings in
// testing::Test, and a second copy of that base would be ambiguous. The application made in SetUp
// is there for every case.
class AppUtilsGetterTest : public AppUtilsTest, public ::testing::WithParamInterface<GetterCase> {};

TEST_P(AppUtilsGetterTest, ReturnsANewObjectOfTheWantedClassOrNull) {
  const GetterCase& c = GetParam();
  if (c.getter == Getter::kPicture) {
    // The getter hands over a new object, so the unique_ptr deletes it on every way out, including
    // a failed assertion.
    const std::unique_ptr<BPicture> picture(GetAppPicture(c.id));
    ASSERT_EQ(picture != nullptr, c.found);
    // Null is the right answer when the case says not found, and then there are no pixels to
    // compare.
    if (picture == nullptr) return;
    // What the executable carries is what the compiler draws today.
    const auto* entry = FindEntry(B_RAW_TYPE, int32(c.id));
    ASSERT_NE(entry, nullptr);
    // The rendered width serves as the side of the square the picture is played into, so both
    // frames have the same size.
    const int32 side = Render(int32(c.id)).Width();
    EXPECT_TRUE(SameBitmapPixels(Play(*picture, side), Render(int32(c.id))));
  } else {
    const std::unique_ptr<BBitmap> bitmap(GetAppBitmap(c.id));
    ASSERT_EQ(bitmap != nullptr, c.found);
    if (bitmap == nullptr) return;
    EXPECT_EQ(bitmap->ColorSpace(), B_RGB32);
    // BRect edges are inclusive, so 0 to 79 is 80 pixels each way.
    EXPECT_EQ(bitmap->Bounds(), BRect(0, 0, 79, 79));
    EXPECT_TRUE(SameBitmapPixels(FrameOf(*bitmap), Render(int32(c.id))));
  }
}

// The found column separates three outcomes: the right class, a resource of the other class, and
// no resource at all. The two max cases use the highest uint32, which is -1 when read as an int32,
// and must be missing like the others.
INSTANTIATE_TEST_SUITE_P(
    Ids, AppUtilsGetterTest,
    ::testing::Values(
        GetterCase{"up", Getter::kPicture, 0, true}, GetterCase{"up_pressed", Getter::kPicture, 1, true},
        GetterCase{"down", Getter::kPicture, 2, true}, GetterCase{"down_pressed", Getter::kPicture, 3, true},
        GetterCase{"link_off", Getter::kPicture, 4, true}, GetterCase{"link_on", Getter::kPicture, 5, true},
        GetterCase{"link_disabled", Getter::kPicture, 10, true}, GetterCase{"step_off", Getter::kPicture, 100, true},
        GetterCase{"step_on", Getter::kPicture, 101, true}, GetterCase{"background", Getter::kBitmap, 11, true},
        // A bitmap is no picture and a picture no bitmap: made, then deleted.
        GetterCase{"picture_of_the_bitmap", Getter::kPicture, 11, false},
        GetterCase{"bitmap_of_a_picture", Getter::kBitmap, 0, false},
        GetterCase{"bitmap_of_a_step", Getter::kBitmap, 101, false},
        // Ids with no 'RAWT' resource.
        GetterCase{"picture_6", Getter::kPicture, 6, false}, GetterCase{"picture_102", Getter::kPicture, 102, false},
        GetterCase{"bitmap_12", Getter::kBitmap, 12, false}, GetterCase{"bitmap_7", Getter::kBitmap, 7, false},
        GetterCase{"picture_max", Getter::kPicture, 0xffffffffu, false},
        GetterCase{"bitmap_max", Getter::kBitmap, 0xffffffffu, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AppUtilsTest, EveryCallGivesItsOwnObject) {
  const std::unique_ptr<BPicture> first(GetAppPicture(101)), second(GetAppPicture(101));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first.get(), second.get());
  const std::unique_ptr<BBitmap> one(GetAppBitmap(11)), two(GetAppBitmap(11));
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_NE(one.get(), two.get());
  // Different objects could still share one pixel buffer, so the buffers are compared too before
  // one of them is changed.
  EXPECT_NE(one->Bits(), two->Bits());
  // Changing one leaves the other as loaded.
  static_cast<uint8*>(one->Bits())[0] ^= 0xff;
  EXPECT_TRUE(SameBitmapPixels(FrameOf(*two), Render(11)));
}

// The resources are read once and kept: what one caller does to its object never reaches
// the kept data nor the next caller, and ids that are not there stay missing.
TEST_F(AppUtilsTest, KeptResourcesGiveEachCallerItsOwnPicture) {
  const std::unique_ptr<BPicture> first(GetAppPicture(101));
  ASSERT_NE(first, nullptr);
  // Copied out before the next step overwrites the picture's own bytes, as this is what the second
  // load is compared with.
  const std::vector<uint8> loaded(first->Data().begin(), first->Data().end());
  ASSERT_FALSE(loaded.empty());
  // Same length but every byte replaced, so a second picture built from shared bytes would differ
  // from the copy.
  first->MutableData().assign(loaded.size(), 0xff);
  // These misses fall between the two loads on purpose: a failed lookup, or one of the wrong
  // class, must not disturb what is kept for id 101.
  EXPECT_EQ(GetAppPicture(6), nullptr);
  EXPECT_EQ(GetAppPicture(11), nullptr);  // the bitmap
  const std::unique_ptr<BPicture> second(GetAppPicture(101));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->Data().data(), first->Data().data());
  // With both end iterators given, std::equal also fails on a difference in length.
  EXPECT_TRUE(std::equal(second->Data().begin(), second->Data().end(), loaded.begin(), loaded.end()));
  EXPECT_TRUE(SameBitmapPixels(Play(*second, Render(101).Width()), Render(101)));
}

TEST(AppUtilsKeptTest, AfterTheApplicationHasGoneFindsNothingUntilTheNextOne) {
  zolt::SetSingleLaunchEnabled(false);
  auto app = std::make_unique<BApplication>(kSignature);
  // Loads once while the application exists, so there is something kept that could wrongly be
  // handed out after it is gone.
  ASSERT_NE(std::unique_ptr<BPicture>(GetAppPicture(101)), nullptr);
  // The old application must be destroyed before the next is built, since a process has one be_app
  // at a time.
  app.reset();
  EXPECT_EQ(GetAppPicture(101), nullptr);
  EXPECT_EQ(GetAppBitmap(11), nullptr);
  EXPECT_NE(zolt::InstallAppWindowIcon(), B_OK);
  app = std::make_unique<BApplication>(kSignature);
  EXPECT_NE(std::unique_ptr<BPicture>(GetAppPicture(101)), nullptr);
  EXPECT_NE(std::unique_ptr<BBitmap>(GetAppBitmap(11)), nullptr);
}

TEST(AppUtilsWithoutAppTest, FindsNothingWithoutAnApplication) {
  // Holds only if each earlier test in this process has destroyed its application. The rest of the
  // test means nothing otherwise.
  ASSERT_EQ(be_app, nullptr);
  BPath path;
  GetAppPath(&path);
  EXPECT_NE(path.InitCheck(), B_OK);
  // Starts from a real path, so a call that leaves the argument alone can be told from one that
  // clears it.
  BPath directory("/tmp");
  GetAppDirectoryPath(&directory);
  EXPECT_STREQ(directory.Path(), "/tmp") << "left as it was";
  EXPECT_EQ(GetAppPicture(0), nullptr);
  EXPECT_EQ(GetAppBitmap(11), nullptr);
  EXPECT_NE(zolt::InstallAppWindowIcon(), B_OK);
}

// Keeps the messages that reach the application.
class RecordingApp : public BApplication {
 public:
  RecordingApp() : BApplication(kSignature) {}
  // Stores only the message code, so nothing here depends on the message living on after the
  // handler returns. The quit request is not expected in this list.
  void MessageReceived(BMessage* message) override { received.push_back(message->what); }
  std::vector<uint32> received;
};

struct BroadcastCase {
  const char* what;
  const char* text;
  bool delivered;
};

class BroadcastTest : public ::testing::TestWithParam<BroadcastCase> {};

TEST_P(BroadcastTest, SendsToTheApplicationsWhoseSignatureHoldsTheText) {
  zolt::SetSingleLaunchEnabled(false);
  RecordingApp app;
  BroadcastToClients(GetParam().text, new BMessage('brdc'));  // it deletes the message
  // Queued behind the broadcast and before Run starts, so the loop handles any delivered message
  // first and then ends. No waiting or timeout is needed.
  app.PostMessage(B_QUIT_REQUESTED);
  app.Run();
  const std::vector<uint32> expected = GetParam().delivered ? std::vector<uint32>{'brdc'} : std::vector<uint32>{};
  EXPECT_EQ(app.received, expected);
}

// The match is a case-sensitive search for the text inside the signature, not the other way round.
// "longer" is the whole signature plus a 2, so it is not contained and gets nothing, while "part"
// lies within it and is delivered.
INSTANTIATE_TEST_SUITE_P(Texts, BroadcastTest,
                         ::testing::Values(BroadcastCase{"whole", kSignature, true},
                                           BroadcastCase{"part", "Zolt-Resources", true},
                                           BroadcastCase{"empty", "", true},
                                           BroadcastCase{"other", "x-vnd.Someone-Else", false},
                                           BroadcastCase{"longer", "application/x-vnd.Zolt-ResourcesTest2", false},
                                           BroadcastCase{"case", "zolt-resources", false}),
                         [](const auto& info) { return std::string(info.param.what); });

// A display that only keeps the window icon it is given.
class IconDisplay : public zolt::Display {
 public:
  // Installing the icon opens no window, so there is no surface to provide.
  std::unique_ptr<zolt::Surface> CreateSurface(const zolt::SurfaceSpec&, std::shared_ptr<zolt::InputChannel>) override {
    return nullptr;
  }
  void SetWindowIcon(const BBitmap* icon) override {
    // Counted even for a null icon, so the test can insist on exactly one call. The pixels are
    // copied out because the bitmap belongs to the caller.
    calls++;
    if (icon != nullptr) {
      space = icon->ColorSpace();
      pixels = FrameOf(*icon);
    }
  }
  BPoint PointerOnScreen() override { return BPoint(); }
  BRect ScreenFrame() override { return BRect(0, 0, 639, 479); }

  int calls = 0;
  color_space space = B_NO_COLOR_SPACE;
  zolt::Framebuffer pixels;
};

TEST_F(AppUtilsTest, WindowIconIsTheLargeIconThroughTheColourMap) {
  IconDisplay display;
  zolt::InstallDisplay(&display);
  const status_t status = zolt::InstallAppWindowIcon();
  // Uninstalled before the first assertion, because a failing ASSERT returns at once and would
  // leave a pointer to this local display installed.
  zolt::InstallDisplay(nullptr);
  ASSERT_EQ(status, B_OK);
  ASSERT_EQ(display.calls, 1);
  EXPECT_EQ(display.space, B_RGBA32);
  const zolt::ResourceEntry* entry = FindEntry('ICON', 101);
  ASSERT_NE(entry, nullptr);
  ASSERT_EQ(display.pixels.Width(), 32);
  ASSERT_EQ(display.pixels.Height(), 32);
  // The resource holds one colour index per pixel, row by row and 32 to a row, so the pixel at x
  // 3, y 2 is byte 67. The cast to uint8 keeps the index within 0 to 255 before it goes through
  // the map.
  for (int32 y = 0; y < 32; y++)
    for (int32 x = 0; x < 32; x++)
      ASSERT_EQ(display.pixels.ColorAt(x, y), zolt::IconColor(uint8(entry->data[size_t(y * 32 + x)]))) << x << "," << y;
}

}  // namespace
}  // namespace resources_test
