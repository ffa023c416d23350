// The input-script reader on arbitrary bytes, then its events through the translation
// (without a window, as before the first one is made).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxInjected = 64;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  plat::ParsedScript script = plat::ParseInputScript(text);
  for (size_t i = 0; i < script.events.size() && i < kMaxInjected; ++i) plat::InjectInputEvent(script.events[i]);
  return 0;
}
