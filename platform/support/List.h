// BList: an ordered list of untyped pointers that the list does not own.
// Out-of-range indexes are answered with NULL or false, never undefined behaviour.
// Not thread-safe: callers serialise access.
#pragma once

#include <vector>

#include "support/SupportDefs.h"

class BList {
 public:
  explicit BList(int32 blockSize = 20);
  BList(const BList& other) = default;
  BList& operator=(const BList& other) = default;
  virtual ~BList();

  bool AddItem(void* item);
  bool AddItem(void* item, int32 index);
  bool AddList(const BList* list);
  bool RemoveItem(void* item);
  void* RemoveItem(int32 index);
  bool RemoveItems(int32 index, int32 count);
  bool ReplaceItem(int32 index, void* item);
  void MakeEmpty();

  void* ItemAt(int32 index) const;
  void* FirstItem() const;
  void* LastItem() const;
  void* Items() const;
  bool HasItem(const void* item) const;
  int32 IndexOf(const void* item) const;
  int32 CountItems() const;
  bool IsEmpty() const;

 private:
  bool ValidIndex(int32 index) const;

  std::vector<void*> items_;
};
