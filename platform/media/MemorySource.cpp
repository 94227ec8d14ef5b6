/*
 * Lets libsndfile read a sound from a private copy of its bytes through virtual I/O callbacks. The
 * library hands the source back as the void pointer, so that pointer must be a MemorySource that
 * is still alive. Seek and Read move the shared position_, which Tell reports.
 */
#include "media/MemorySource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zolt {

namespace {
MemorySource& Self(void* self) { return *static_cast<MemorySource*>(self); }
}  // namespace

MemorySource::MemorySource(std::span<const uint8> bytes) : bytes_(bytes.begin(), bytes.end()) {}

SF_VIRTUAL_IO* MemorySource::Callbacks() {
  static SF_VIRTUAL_IO callbacks = {&Length, &Seek, &Read, &Write, &Tell};
  return &callbacks;
}

sf_count_t MemorySource::Length(void* self) { return Self(self).Size(); }

sf_count_t MemorySource::Seek(sf_count_t offset, int whence, void* self) {
  MemorySource& source = Self(self);
  sf_count_t base = 0;
  switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = source.position_; break;
    case SEEK_END: base = source.Size(); break;
    default: return -1;
  }
  // Parsers add header lengths read from the file: refuse what would overflow or go negative.
  if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0) return -1;
  // Reached only for a valid target, so a refused seek leaves the position alone. A target past
  // the end is accepted, and Read then gives 0 there.
  source.position_ = base + offset;
  return source.position_;
}

sf_count_t MemorySource::Read(void* buffer, sf_count_t count, void* self) {
  MemorySource& source = Self(self);
  if (count <= 0 || source.position_ >= source.Size()) return 0;
  // With 10 bytes left, a request for 64 copies 10.
  const sf_count_t n = std::min(count, source.Size() - source.position_);
  std::memcpy(buffer, source.bytes_.data() + source.position_, static_cast<size_t>(n));
  source.position_ += n;
  return n;
}

sf_count_t MemorySource::Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemorySource::Tell(void* self) { return Self(self).position_; }

}  // namespace zolt
