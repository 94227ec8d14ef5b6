// Result<T>: a value or a status, for loaders and parsers behind the public API.
#pragma once

#include <optional>
#include <utility>

#include "support/SupportDefs.h"

template <typename T>
class Result {
 public:
  Result(T value) : value_(std::move(value)), status_(B_OK) {}  // NOLINT: implicit by design
  static Result Failure(status_t status) { return Result(status); }

  [[nodiscard]] bool ok() const { return status_ == B_OK; }
  [[nodiscard]] status_t status() const { return status_; }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T* operator->() { return &*value_; }

 private:
  explicit Result(status_t status) : status_(status == B_OK ? B_ERROR : status) {}
  std::optional<T> value_;
  status_t status_;
};
