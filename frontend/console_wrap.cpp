#include "frontend/console_wrap.h"

#include <string>

namespace {

char ColourLetter(char c) {
  switch (c) {
    case 'R':
    case 'r': return 'R';
    case 'B':
    case 'b': return 'B';
    case 'G':
    case 'g': return 'G';
    case 'W':
    case 'w': return 'W';
    default: return 0;
  }
}

class Wrapper {
public:
  Wrapper(const char* text, int limit, const std::function<void(const char*)>& sink)
      : text_(text), limit_(limit), sink_(sink) {}

  int Run() {
    while (text_[pos_] != '\0') {
      Take();
      if (MustCut()) Cut();
    }
    if (visible_ > 0) Emit(pos_ - start_, latest_);
    return lines_ > 0 ? lines_ : 1;
  }

private:
  void Take() {
    const char c = text_[pos_];
    if (c == ' ') {
      lastSpace_ = static_cast<long>(pos_);
      colourAtSpace_ = latest_;
    } else if (pos_ > start_ && text_[pos_ - 1] == '\\' && ColourLetter(c) != 0) {
      visible_ -= 2;
      latest_ = ColourLetter(c);
    }
    ++visible_;
    ++pos_;
  }

  // A colour code is never split across lines; a backslash before anything else is a
  // character like any other and the line is cut after it.
  bool MustCut() const {
    const size_t bytes = kOpeningBytes + pos_ - start_;
    if (bytes >= ConsoleScreen::kLineMaxBytes) return true;
    if (visible_ < limit_) return false;
    return !SplitsColourCode();
  }

  // Only a cut by bytes can fall between a backslash and its colour letter; the code then goes
  // to the next line whole.
  bool SplitsColourCode() const { return text_[pos_ - 1] == '\\' && ColourLetter(text_[pos_]) != 0; }

  void Cut() {
    if (SplitsColourCode()) --pos_;
    if (lastSpace_ >= 0) {
      pos_ = static_cast<size_t>(lastSpace_) + 1;
      Emit(pos_ - start_, colourAtSpace_);
    } else {
      Emit(pos_ - start_, latest_);
    }
  }

  void Emit(size_t length, char nextOpening) {
    line_.assign(1, '\\');
    line_.push_back(opening_);
    line_.append(text_ + start_, length);
    sink_(line_.c_str());
    ++lines_;
    opening_ = nextOpening;
    latest_ = nextOpening;
    start_ = pos_;
    visible_ = 0;
    lastSpace_ = -1;
  }

  static constexpr size_t kOpeningBytes = 2;
  const char* text_;
  int limit_;
  const std::function<void(const char*)>& sink_;
  size_t pos_ = 0, start_ = 0;
  int visible_ = 0;
  long lastSpace_ = -1;
  char opening_ = 'W', latest_ = 'W', colourAtSpace_ = 'W';
  int lines_ = 0;
  std::string line_;
};

}  // namespace

int WrapConsoleText(const char* text, int limit, const std::function<void(const char*)>& sink) {
  return Wrapper(text, limit, sink).Run();
}
