// The rows' pop-up menu rebuilt from the pool: one item per record that has its data, a
// separator in place of one without, and "Delete track" last.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/ZoltMessages.h"
#include "interface/MenuItem.h"
#include "interface/PopUpMenu.h"
#include "support/TypeConstants.h"
#include "tests/app/ZoltFixture.h"

namespace zolt::testing {
namespace {

// What one item of the menu should be: a label and its 'rely' pool index, or a separator
// (label nullptr), or "Delete track" (sample_id kDelete).
constexpr int16 kDelete = -1;
struct Item {
  const char* label;
  int16 sample_id;
};

struct PoolCase {
  const char* name;
  std::vector<const char*> records;  // nullptr: a record without a data block
  std::vector<Item> menu;
};

const PoolCase kPools[] = {
    {"empty_pool", {}, {{nullptr, 0}, {"Delete track", kDelete}}},
    {"one_record", {"kick.wav"}, {{"  kick.wav", 0}, {nullptr, 0}, {"Delete track", kDelete}}},
    {"second_of_three_without_data",
     {"kick.wav", nullptr, "hat.aiff"},
     {{"  kick.wav", 0}, {nullptr, 0}, {"  hat.aiff", 2}, {nullptr, 0}, {"Delete track", kDelete}}},
    {"four_records",
     {"a.wav", "b.wav", "c.wav", "d.wav"},
     {{"     a.wav", 0},
      {"     b.wav", 1},
      {"     c.wav", 2},
      {"     d.wav", 3},
      {nullptr, 0},
      {"Delete track", kDelete}}},
};

class SampleMenuTest : public ZoltFixture, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(SampleMenuTest, ListsThePoolInOrder) {
  const PoolCase& c = GetParam();
  Locked([&] {
    for (const char* name : c.records) {
      zoltsample* record = MakeRecord(name != nullptr ? name : "gone.wav");
      if (name == nullptr) {
        free(record->data);
        record->data = nullptr;
      }
      window->song.AddSample(record);
    }
    window->RefreshPop();
    BPopUpMenu* menu = window->sample_menu;
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->Name(), "_s_menu");
    EXPECT_TRUE(menu->IsRadioMode());
    EXPECT_TRUE(menu->IsLabelFromMarked());
    EXPECT_EQ(menu->Layout(), B_ITEMS_IN_COLUMN);
    ASSERT_EQ(menu->CountItems(), int32(c.menu.size()));
    for (size_t i = 0; i < c.menu.size(); i++) {
      SCOPED_TRACE("item " + std::to_string(i));
      BMenuItem* item = menu->ItemAt(int32(i));
      const Item& want = c.menu[i];
      if (want.label == nullptr) {
        EXPECT_TRUE(item->IsSeparator());
        continue;
      }
      EXPECT_FALSE(item->IsSeparator());
      EXPECT_STREQ(item->Label(), want.label);
      EXPECT_EQ(item->Shortcut(), 0);
      EXPECT_FALSE(item->IsMarked());
      const BMessage* message = item->Message();
      ASSERT_NE(message, nullptr);
      if (want.sample_id == kDelete) {
        EXPECT_EQ(message->what, kMsgDeleteTrack);
        EXPECT_EQ(message->CountNames(B_ANY_TYPE), 0);
        continue;
      }
      EXPECT_EQ(message->what, kMsgRelinkSample);
      EXPECT_EQ(message->CountNames(B_ANY_TYPE), 1);
      type_code type = 0;
      ASSERT_EQ(message->GetInfo(kFieldSampleId, &type), B_OK);
      EXPECT_EQ(type, B_INT16_TYPE);
      EXPECT_EQ(message->FindInt16(kFieldSampleId), want.sample_id);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Pools, SampleMenuTest, ::testing::ValuesIn(kPools),
                         [](const auto& info) { return std::string(info.param.name); });

using SampleMenuRebuildTest = ZoltFixture;

// Each rebuild starts from nothing: a record that left the pool leaves the menu.
TEST_F(SampleMenuRebuildTest, RebuildsFromThePoolAsItIsNow) {
  Locked([&] {
    zoltsample* kick = MakeRecord("kick.wav");
    window->song.AddSample(kick);
    window->song.AddSample(MakeRecord("snare.wav"));
    window->RefreshPop();
    ASSERT_EQ(window->sample_menu->CountItems(), 4);
    window->song.samples->RemoveItem(kick);
    free(kick->data);
    free(kick);
    window->RefreshPop();
    ASSERT_EQ(window->sample_menu->CountItems(), 3);
    EXPECT_STREQ(window->sample_menu->ItemAt(0)->Label(), " snare.wav");
    EXPECT_EQ(window->sample_menu->ItemAt(0)->Message()->FindInt16(kFieldSampleId), 0);
  });
}

}  // namespace
}  // namespace zolt::testing
