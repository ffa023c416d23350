/*
 * Gives a test a log file named after itself by pointing VELDRAKON::its_Log at a log it owns; Text
 * flushes before reading, and the destructor clears the pointer before that log is freed.
 */
#include "log_capture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "engine/veldrakon.h"

// Without the engine library the log pointer lives here.
RunTimeLog* VELDRAKON::its_Log = nullptr;

LogCapture::LogCapture()
    : path_(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".log"),
      log_(std::make_unique<RunTimeLog>()) {
  log_->OpenFile(path_.c_str());
  VELDRAKON::its_Log = log_.get();
}

LogCapture::~LogCapture() { VELDRAKON::its_Log = nullptr; }

std::string LogCapture::Text() {
  log_->Flush();
  std::ifstream in(path_, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
