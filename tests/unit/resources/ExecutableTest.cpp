// The built executables: zolt carries every resource as the compiler made it,
// and the getters keep working after strip but find nothing in a copy whose
// section is gone or damaged (checked by running a small probe program).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "ResourceTestSupport.h"
#include "storage/File.h"
#include "storage/Resources.h"
#include "unit/media/ScratchDir.h"

namespace resources_test {
namespace {

// The first test opens the built program as a resource file and compares it with the entries
// generated in this process, by position and byte for byte. The others copy a probe program,
// change the copy with shell tools, run it and compare what it prints. Shell runs the preparing
// commands and Output captures the probe's text.
TEST(ExecutableTest, ZoltCarriesEveryResourceAsCompiled) {
  BFile file(ZOLT_PROGRAM_PATH, B_READ_ONLY);
  ASSERT_EQ(file.InitCheck(), B_OK);
  BResources resources(&file);
  ASSERT_EQ(resources.InitCheck(), B_OK);
  const auto& entries = AppEntries();
  for (size_t i = 0; i < entries.size(); i++) {
    type_code type = 0;
    int32 id = 0;
    const char* name = nullptr;
    size_t size = 0;
    ASSERT_TRUE(resources.GetResourceInfo(int32(i), &type, &id, &name, &size));
    EXPECT_EQ(type, entries[i].type);
    EXPECT_EQ(id, entries[i].id);
    EXPECT_EQ(std::string(name), entries[i].name);
    const void* data = resources.LoadResource(type, id, &size);
    ASSERT_NE(data, nullptr);
    // Built from pointer and size because the content may hold NUL bytes, at which a plain C
    // string would end.
    EXPECT_EQ(std::string(static_cast<const char*>(data), size), entries[i].data) << entries[i].name;
  }
  // One index past the last entry must fail, or the program carries something extra.
  EXPECT_FALSE(resources.GetResourceInfo(int32(entries.size()), nullptr, nullptr, nullptr, nullptr));
}

// Returns the raw status of std::system, so compare it with zero only. The redirection covers just
// the last command of a list; a chain has to be wrapped in sh -c, as the copy test does.
int Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// Gives standard output alone. A failed popen yields an empty string and the exit status is
// dropped, so a probe that cannot run shows up as a text mismatch.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) out += buffer;
    pclose(pipe);
  }
  return out;
}

struct CopyCase {
  const char* what;
  // Shell commands run on the copy ($P) and a scratch file beside it ($S).
  const char* change;
  const char* expected;
};

class DamagedCopyTest : public ::testing::TestWithParam<CopyCase> {
 protected:
  // Skipping in SetUp keeps the test body from running.
  void SetUp() override {
    if (Shell("objcopy --version") != 0 || Shell("strip --version") != 0) GTEST_SKIP() << "binutils missing";
  }
};

TEST_P(DamagedCopyTest, ProbeSeesWhatTheCopyStillHolds) {
  zolt::testing::ScratchDir temp;
  const std::string copy = temp.Path("probe"), scratch = temp.Path("scratch");
  ASSERT_EQ(Shell("cp '" + std::string(ZOLT_PROBE_PATH) + "' '" + copy + "'"), 0);
  // The outer shell reads this text inside double quotes and would expand $P before it is set. The
  // cases therefore write \$P, which reaches the inner shell as $P after its assignments.
  const std::string change = std::string("P='") + copy + "' S='" + scratch + "'; " + GetParam().change;
  ASSERT_EQ(Shell("sh -c \"" + change + "\""), 0) << change;
  EXPECT_EQ(Output("'" + copy + "'"), GetParam().expected);
}

// The untouched copy is the control: copying alone must change nothing. In the magic_damaged case
// conv=notrunc keeps the rest of the dump, so just its first byte differs.
INSTANTIATE_TEST_SUITE_P(
    Copies, DamagedCopyTest,
    ::testing::Values(
        CopyCase{"untouched", "true", "picture yes bitmap 80\n"},
        CopyCase{"stripped", "strip \\$P", "picture yes bitmap 80\n"},
        CopyCase{"stripped_of_everything", "strip --strip-all \\$P", "picture yes bitmap 80\n"},
        CopyCase{"section_removed", "objcopy --remove-section .zolt.rsrc \\$P", "picture no bitmap no\n"},
        CopyCase{"section_truncated",
                 "objcopy --dump-section .zolt.rsrc=\\$S \\$P && truncate -s 2000 \\$S && "
                 "objcopy --update-section .zolt.rsrc=\\$S \\$P",
                 "picture no bitmap no\n"},
        CopyCase{"section_overwritten",
                 "head -c 4096 /dev/zero | tr '\\\\0' 'Z' > \\$S && objcopy --update-section .zolt.rsrc=\\$S \\$P",
                 "picture no bitmap no\n"},
        CopyCase{"section_emptied", ": > \\$S && objcopy --update-section .zolt.rsrc=\\$S \\$P",
                 "picture no bitmap no\n"},
        CopyCase{"magic_damaged",
                 "objcopy --dump-section .zolt.rsrc=\\$S \\$P && printf X | dd of=\\$S bs=1 seek=0 conv=notrunc && "
                 "objcopy --update-section .zolt.rsrc=\\$S \\$P",
                 "picture no bitmap no\n"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace resources_test
