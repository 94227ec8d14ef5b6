// Every code of the program's vocabulary has the value that other programs and the
// platform see: four characters, the first in the top byte, and three-character codes
// with a zero top byte.
#include <gtest/gtest.h>

#include <string>

#include "app/AppDefs.h"
#include "app/ZoltMessages.h"

namespace {

struct CodeCase {
  const char* name;
  uint32 code;
  uint32 value;
};

const CodeCase kCodes[] = {
    {"play", kMsgPlay, 0x706C6179},
    {"abo", kMsgAbout, 0x0061626F},
    {"svs", kMsgShowVolumes, 0x00737673},
    {"sos", kMsgShowScope, 0x00736F73},
    {"bpm", kMsgTempo, 0x0062706D},
    {"tbm", kMsgTempoDrag, 0x0074626D},
    {"cls", kMsgNewPattern, 0x00636C73},
    {"del", kMsgDeletePattern, 0x0064656C},
    {"mup", kMsgPatternUp, 0x006D7570},
    {"mdo", kMsgPatternDown, 0x006D646F},
    {"trw", kMsgSelectTrack, 0x00747277},
    {"des", kMsgDeselectTrack, 0x00646573},
    {"note", kMsgNote, 0x6E6F7465},
    {"nvo", kMsgStepVolume, 0x006E766F},
    {"rate", kMsgRate, 0x72617465},
    {"vol", kMsgVolume, 0x00766F6C},
    {"pan", kMsgPan, 0x0070616E},
    {"mute", kMsgMute, 0x6D757465},
    {"lnh", kMsgLinkRate, 0x006C6E68},
    {"lnv", kMsgLinkVolume, 0x006C6E76},
    {"lnp", kMsgLinkPan, 0x006C6E70},
    {"lnm", kMsgLinkMute, 0x006C6E6D},
    {"lns", kMsgLinkSample, 0x006C6E73},
    {"DATA", B_SIMPLE_DATA, 0x44415441},
    {"newd", kMsgNewSampleFile, 0x6E657764},
    {"wwt", kMsgShowSampleName, 0x00777774},
    {"rely", kMsgRelinkSample, 0x72656C79},
    {"delt", kMsgDeleteTrack, 0x64656C74},
    {"sbmp", kMsgKnobReleased, 0x73626D70},
    {"mCPM", kMsgKnobMarked, 0x6D43504D},
    {"_QRQ", B_QUIT_REQUESTED, 0x5F515251},
};

class MessageVocabularyTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(MessageVocabularyTest, CodeHasItsTabledValue) {
  const CodeCase& c = GetParam();
  EXPECT_EQ(c.code, c.value) << std::hex << c.code;
  // The characters, first in the most significant byte used.
  uint32 spelled = 0;
  for (const char* p = c.name; *p != '\0'; p++) spelled = (spelled << 8) | uint8(*p);
  EXPECT_EQ(c.code, spelled);
}

INSTANTIATE_TEST_SUITE_P(Codes, MessageVocabularyTest, ::testing::ValuesIn(kCodes), [](const auto& info) {
  std::string name = info.param.name;
  if (name[0] == '_') name = "Q" + name;
  return name;
});

}  // namespace
