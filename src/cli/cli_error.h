// A failure the program reports and ends with (exit status 2): the text says what failed,
// with the file, line or item and field it is about. Nothing is written once one is raised.
#pragma once

#include <stdexcept>
#include <string>

namespace tarvex::cli {

class CliError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tarvex::cli
