// Feeds arbitrary bytes down the road a dropped file takes: written to a real file, decoded
// into a sample record by the program's decoder, played through the mixer at the record's
// own rate and layout, then released while its voice may still sound.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/ZoltDecoder.h"
#include "app/ZoltPlayer.h"
#include "backend/AudioSink.h"
#include "midi/Samples.h"
#include "midi/Synth.h"
#include "storage/EntryRef.h"
#include "support/Debug.h"
#include "testing/ManualAudioSink.h"

namespace {

// Past the 20 ms onset latency, so that the voice really renders.
constexpr int32 kFramesPulled = 4096;

struct Road {
  std::string directory;
  zolt::testing::ManualAudioSink* sink = nullptr;
  BSamples* player = nullptr;
};

Road& TheRoad() {
  static Road road;
  return road;
}

bool WriteInput(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

void RemoveScratch() {
  const std::string& directory = TheRoad().directory;
  unlink((directory + "/drop.wav").c_str());
  rmdir(directory.c_str());
}

bool IsAcceptedSampleSize(int32 size) { return size == 1 || size == 2 || size == 4; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Road& road = TheRoad();
  char pattern[] = "/tmp/zolt-road-XXXXXX";
  ZOLT_ASSERT(mkdtemp(pattern) != nullptr);
  road.directory = pattern;
  std::atexit(RemoveScratch);
  auto sink = std::make_unique<zolt::testing::ManualAudioSink>();
  road.sink = sink.get();
  zolt::InstallAudioSink(std::move(sink));
  road.player = new BSamples;  // lives as long as the process, like the program's own
  ZOLT_ASSERT(ZoltPlayer::SetUpSynth() == B_OK);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Road& road = TheRoad();
  const std::string path = road.directory + "/drop.wav";
  ZOLT_ASSERT(WriteInput(path, data, size));

  ZoltDecoder decoder;
  zoltsample record{};
  const int32 status = decoder.FileToZoltSample(&record, entry_ref(road.directory.c_str(), "drop.wav"));
  ZOLT_ASSERT(decoder.media_file == nullptr && decoder.decode_data == nullptr);
  if (status != B_OK) {
    ZOLT_ASSERT(record.data == nullptr);
    return 0;
  }
  ZOLT_ASSERT(record.data != nullptr && record.frames >= 0 && record.channels > 0);
  ZOLT_ASSERT(IsAcceptedSampleSize(record.sample_size) && record.frame_rate > 0.0f);

  road.player->Start(record.data, static_cast<int32>(record.frames), static_cast<int16>(record.sample_size),
                     static_cast<int16>(record.channels), record.frame_rate, 0, 0, 1.0, 0.0, 0, nullptr, nullptr,
                     record.format);
  const std::vector<int16> rendered = road.sink->Pull(kFramesPulled);
  ZOLT_ASSERT(rendered.size() == size_t{kFramesPulled} * 2);
  // The program frees a record while its voice may sound; nothing may read it afterwards.
  be_synth->DropVoicesUsing(record.data, SampleBytes(record));
  free(record.data);
  road.sink->Pull(512);
  return 0;
}
