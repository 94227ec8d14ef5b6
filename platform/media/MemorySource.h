// MemorySource: a copy of a sound file's bytes that libsndfile reads through its
// virtual I/O, so that a file can be decoded without touching the file system.
// One thread at a time; owns its copy of the bytes.
#pragma once

#include <span>
#include <sndfile.h>
#include <vector>

#include "support/SupportDefs.h"

namespace zolt {

class MemorySource {
 public:
  explicit MemorySource(std::span<const uint8> bytes);
  MemorySource(const MemorySource&) = delete;
  MemorySource& operator=(const MemorySource&) = delete;

  // The callbacks to hand sf_open_virtual together with this object.
  static SF_VIRTUAL_IO* Callbacks();
  sf_count_t Size() const { return static_cast<sf_count_t>(bytes_.size()); }

 private:
  static sf_count_t Length(void* self);
  static sf_count_t Seek(sf_count_t offset, int whence, void* self);
  static sf_count_t Read(void* buffer, sf_count_t count, void* self);
  static sf_count_t Write(const void* buffer, sf_count_t count, void* self);
  static sf_count_t Tell(void* self);

  std::vector<uint8> bytes_;
  sf_count_t position_ = 0;  // may lie past the end after a seek; reads there give nothing
};

}  // namespace zolt
