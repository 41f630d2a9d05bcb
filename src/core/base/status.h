// SPDX-License-Identifier: GPL-3.0-or-later
// The result value of every core operation that can fail: a kind, the path of the
// file concerned (if any) and a short detail. The core throws no exceptions.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace tarvex {

enum class StatusCode {
  kOk,
  kNotFound,       // a file, folder or archive entry does not exist
  kIoError,        // a file could not be opened, read, written or renamed
  kCorrupt,        // file contents that do not fit their format
  kTooLarge,       // a size beyond what the editor will allocate for it
  kInvalidArgument,
  kUnknownBuild,   // an executable that matches no known build
  kBusy,           // another program is writing the same files
};

class Status {
 public:
  Status() = default;
  Status(StatusCode code, std::string path, std::string detail)
      : code_(code), path_(std::move(path)), detail_(std::move(detail)) {}

  static Status Ok() { return Status(); }
  static Status NotFound(std::string path, std::string detail = "not found") {
    return {StatusCode::kNotFound, std::move(path), std::move(detail)};
  }
  static Status IoError(std::string path, std::string detail) {
    return {StatusCode::kIoError, std::move(path), std::move(detail)};
  }
  static Status Corrupt(std::string path, std::string detail) {
    return {StatusCode::kCorrupt, std::move(path), std::move(detail)};
  }
  static Status TooLarge(std::string path, std::string detail) {
    return {StatusCode::kTooLarge, std::move(path), std::move(detail)};
  }
  static Status InvalidArgument(std::string detail) {
    return {StatusCode::kInvalidArgument, std::string(), std::move(detail)};
  }

  bool ok() const { return code_ == StatusCode::kOk; }
  StatusCode code() const { return code_; }
  const std::string& path() const { return path_; }
  const std::string& detail() const { return detail_; }
  // "path: detail", or the detail alone; for logs and tests, not for the user's message boxes.
  std::string ToString() const { return path_.empty() ? detail_ : path_ + ": " + detail_; }

 private:
  StatusCode code_ = StatusCode::kOk;
  std::string path_;
  std::string detail_;
};

// A value or the Status that explains why there is none.
template <typename T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
  Result(Status status) : status_(std::move(status)) {}  // NOLINT: implicit by design

  bool ok() const { return value_.has_value(); }
  const Status& status() const { return status_; }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }

 private:
  std::optional<T> value_;
  Status status_;
};

}  // namespace tarvex
