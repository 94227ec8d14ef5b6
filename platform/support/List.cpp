/*
 * Implements the list on a vector of raw pointers, which are stored and compared but not followed
 * or deleted. Calls that take a position check it before touching the vector, mostly through
 * ValidIndex, and searches by pointer go through IndexOf.
 */
#include "support/List.h"

#include <algorithm>

BList::BList(int32 blockSize) {
  // Reserves room without adding items; a negative size would become huge as a size_t.
  if (blockSize > 0) items_.reserve(static_cast<size_t>(blockSize));
}

BList::~BList() = default;

bool BList::ValidIndex(int32 index) const { return index >= 0 && static_cast<size_t>(index) < items_.size(); }

bool BList::AddItem(void* item) {
  items_.push_back(item);
  return true;
}

bool BList::AddItem(void* item, int32 index) {
  // An index equal to the item count is allowed here and appends.
  if (index < 0 || static_cast<size_t>(index) > items_.size()) return false;
  items_.insert(items_.begin() + index, item);
  return true;
}

bool BList::AddList(const BList* list) {
  if (list == nullptr) return false;
  items_.insert(items_.end(), list->items_.begin(), list->items_.end());
  return true;
}

// Removes only the first occurrence; later duplicates stay.
bool BList::RemoveItem(void* item) {
  const int32 index = IndexOf(item);
  if (index < 0) return false;
  items_.erase(items_.begin() + index);
  return true;
}

// NULL can also mean that the stored item was NULL.
void* BList::RemoveItem(int32 index) {
  if (!ValidIndex(index)) return nullptr;
  void* item = items_[static_cast<size_t>(index)];
  items_.erase(items_.begin() + index);
  return item;
}

bool BList::RemoveItems(int32 index, int32 count) {
  if (!ValidIndex(index) || count < 0) return false;
  // A count past the end is cut: with 5 items, index 3 and count 10 remove the last 2. Adding as
  // size_t keeps a large count from overflowing int32.
  const size_t end = std::min(items_.size(), static_cast<size_t>(index) + static_cast<size_t>(count));
  items_.erase(items_.begin() + index, items_.begin() + static_cast<std::ptrdiff_t>(end));
  return true;
}

bool BList::ReplaceItem(int32 index, void* item) {
  if (!ValidIndex(index)) return false;
  items_[static_cast<size_t>(index)] = item;
  return true;
}

void BList::MakeEmpty() { items_.clear(); }

void* BList::ItemAt(int32 index) const { return ValidIndex(index) ? items_[static_cast<size_t>(index)] : nullptr; }

void* BList::FirstItem() const { return items_.empty() ? nullptr : items_.front(); }

void* BList::LastItem() const { return items_.empty() ? nullptr : items_.back(); }

// Points straight into the vector, so adding or removing items can invalidate it.
void* BList::Items() const { return items_.empty() ? nullptr : const_cast<void**>(items_.data()); }

bool BList::HasItem(const void* item) const { return IndexOf(item) >= 0; }

int32 BList::IndexOf(const void* item) const {
  const auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int32>(it - items_.begin());
}

int32 BList::CountItems() const { return static_cast<int32>(items_.size()); }

bool BList::IsEmpty() const { return items_.empty(); }
