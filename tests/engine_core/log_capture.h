// A log for tests of internal engine code that logs through the free log functions: it writes
// to a file of the test's own, read back as text.
#pragma once

#include <memory>
#include <string>

class RunTimeLog;

class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  std::string Text();

private:
  std::string path_;
  std::unique_ptr<RunTimeLog> log_;
};
