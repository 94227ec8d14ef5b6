// BArchivable and instantiate_object: objects that archive themselves into a
// BMessage and are rebuilt from one by the class named in its "class" field.
// Classes register their instantiation function once, from their own source file.
#pragma once

#include "support/SupportDefs.h"

class BMessage;
class BArchivable;

using instantiation_func = BArchivable* (*)(BMessage*);

class BArchivable {
 public:
  BArchivable();
  explicit BArchivable(BMessage* from);
  virtual ~BArchivable();

  // Adds "class" with the archiving class's name; subclasses add their fields.
  virtual status_t Archive(BMessage* into, bool deep = true) const;
  static BArchivable* Instantiate(BMessage* from);

 protected:
  // Name written into "class" by Archive; subclasses return their own.
  virtual const char* ArchiveClassName() const;
};

// Creates the object an archive describes, or returns NULL when the archive
// names no class, an unknown class, or the class refuses the archive.
BArchivable* instantiate_object(BMessage* from);
bool validate_instantiation(BMessage* from, const char* class_name);

// Registers a class for instantiate_object. Thread-safe; returns true so that
// it can initialise a static in the class's source file.
bool register_instantiation_func(const char* class_name, instantiation_func func);
