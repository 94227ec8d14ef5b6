// StorageTest: a temporary tree shared by the storage kit's tests, entered as
// the working directory for the test's duration.
//   a/          a/b/        a/b/deep (file)   a/c (file, "cee")
//   file (file, "0123456789")   link_to_a -> a   abs_link -> <root>/a/c
//   dangling -> nowhere/x       loop1 -> loop2   loop2 -> loop1
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"

namespace storage_test {

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Replaces a leading "R" by the tree's root: "R/a" -> "<root>/a".
  std::string Rooted(const std::string& path) const;

  TempDir temp_;

 private:
  std::string savedCwd_;
};

}  // namespace storage_test
