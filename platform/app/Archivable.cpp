/*
 * Rebuilds objects from messages by class name: Archive writes the name into the "class" field,
 * and instantiate_object reads it back and calls the function registered under it in a
 * mutex-guarded map.
 */
#include "app/Archivable.h"

#include <map>
#include <mutex>
#include <string>

#include "app/Message.h"

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, instantiation_func> funcs;
};

// Built on first use, so static initialisers in other source files can register in whatever order
// they run.
Registry& registry() {
  static Registry instance;
  return instance;
}

}  // namespace

BArchivable::BArchivable() = default;

BArchivable::BArchivable(BMessage*) {}

BArchivable::~BArchivable() = default;

const char* BArchivable::ArchiveClassName() const { return "BArchivable"; }

status_t BArchivable::Archive(BMessage* into, bool) const {
  if (into == nullptr) return B_BAD_VALUE;
  return into->AddString("class", ArchiveClassName());
}

BArchivable* BArchivable::Instantiate(BMessage*) { return nullptr; }

bool register_instantiation_func(const char* class_name, instantiation_func func) {
  if (class_name == nullptr || func == nullptr) return false;
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.mutex);
  // A second registration under the same name replaces the first.
  r.funcs[class_name] = func;
  return true;
}

bool validate_instantiation(BMessage* from, const char* class_name) {
  if (from == nullptr || class_name == nullptr) return false;
  const char* name = nullptr;
  return from->FindString("class", &name) == B_OK && name != nullptr && std::string(name) == class_name;
}

BArchivable* instantiate_object(BMessage* from) {
  if (from == nullptr) return nullptr;
  const char* name = nullptr;
  if (from->FindString("class", &name) != B_OK || name == nullptr) return nullptr;
  instantiation_func func = nullptr;
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    const auto it = r.funcs.find(name);
    if (it == r.funcs.end()) return nullptr;
    // Copied out so that func runs with the mutex released; it can then call instantiate_object
    // for a nested archive without deadlock.
    func = it->second;
  }
  return func(from);
}
