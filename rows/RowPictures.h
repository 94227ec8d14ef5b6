// RowPictures: the five pictures that a track row's buttons are made with, loaded from
// the application's resources in the order 101, 100, 4, 5, 10. A picture that cannot be
// loaded is replaced by a plain drawn one of the same size, so that the row still shows
// working buttons. Owns the pictures; a button takes copies. Built on the thread that
// builds the row.
#pragma once

#include <memory>

#include "interface/Picture.h"

class RowPictures {
 public:
  RowPictures();

  const BPicture* StepOn() const { return step_on_.get(); }
  const BPicture* StepOff() const { return step_off_.get(); }
  const BPicture* LinkOff() const { return link_off_.get(); }
  const BPicture* LinkOn() const { return link_on_.get(); }
  const BPicture* LinkDisabled() const { return link_disabled_.get(); }
  // How many of the five came from the resources.
  int32 LoadedCount() const { return loaded_; }

 private:
  enum class Plain { kStepOn, kStepOff, kLinkOff, kLinkOn, kLinkDisabled };
  std::unique_ptr<BPicture> Load(uint32 id, Plain stand_in);

  int32 loaded_ = 0;
  std::unique_ptr<BPicture> step_on_;
  std::unique_ptr<BPicture> step_off_;
  std::unique_ptr<BPicture> link_off_;
  std::unique_ptr<BPicture> link_on_;
  std::unique_ptr<BPicture> link_disabled_;
};
