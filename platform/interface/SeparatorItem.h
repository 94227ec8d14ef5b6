// BSeparatorItem: the line between groups of items; it cannot be chosen or
// marked. Used on the thread that owns its menu; owns nothing.
#pragma once

#include "interface/MenuItem.h"

class BSeparatorItem : public BMenuItem {
 public:
  BSeparatorItem();
  ~BSeparatorItem() override;

  void SetEnabled(bool enabled) override;  // stays disabled
  void SetMarked(bool marked) override;    // stays unmarked
  bool IsSeparator() const override { return true; }
};
