// Building a clip's stream from its file, for a new clip and again after a device rebuild,
// with the texts each failure logs.
#include <iterator>

#include "engine/clip_state.h"
#include "engine/log.h"
#include "platform/files.h"

namespace {

// One row holds two opening texts, for a new clip and for a reload, and one explanation that is
// logged after either of them.
struct StreamFailure {
  plat::VideoResult result;
  const char* playing;    // PlayClip's text
  const char* restoring;  // the reload's text
  const char* explanation;
};

// Searched by result, so the order of rows matters only if a result appeared twice, when the first
// would win.
const StreamFailure kStreamFailures[] = {
    {plat::VideoResult::FileNotFound, "[EXCEPTION] PlayClip() failed: could not open given file: ",
     "[EXCEPTION] Could not restore clip stream: could reopen stream file: ", "invalid file format."},
    {plat::VideoResult::BadFile, "[EXCEPTION] PlayClip() failed: could not open given file: ",
     "[EXCEPTION] Could not restore clip stream: could reopen stream file: ", "invalid file format."},
    {plat::VideoResult::NoVideo, "[EXCEPTION] PlayClip() failed: could not obtain media stream to primary video dev: ",
     "[EXCEPTION] Could not restore clip stream: could not obtain media stream to primary video dev: ",
     "No stream has the specified purpose ID."},
    {plat::VideoResult::BadFormat, "[EXCEPTION] PlayClip() failed: could not create stream sample: ",
     "[EXCEPTION] Could not restore clip stream: could not create stream sample: ",
     "The specified pixel format is incompatible with the stream format."},
    {plat::VideoResult::OutOfMemory, "[EXCEPTION] PlayClip() failed: could not get stream surface.",
     "[EXCEPTION] Could not restore clip stream: could not get stream surface.", ""},
};

// Stands in for results without a row above. Its own result field is not compared with anything.
const StreamFailure kUnknownFailure{
    plat::VideoResult::DecodeFailed,
    "[EXCEPTION] PlayClip() failed: could not create instance of AM multimedia stream: ",
    "[EXCEPTION] Could not restore clip stream: could not create instance of AM multimedia stream: ",
    "reason of failure unknown."};

// The reference stays valid after the return, as it names either a table row or the fallback, both
// of which live as long as the program.
const StreamFailure& FailureOf(plat::VideoResult r) {
  for (const StreamFailure& f : kStreamFailures)
    if (f.result == r) return f;
  return kUnknownFailure;
}

}  // namespace

// Uses its_Clip without locking, so the caller must hold the clip lock and have set fileName. On
// failure the callers release the clip, not this method.
long VELDRAKON::its_OpenClipStream(bool restoring) {
  VkClipState& c = *its_Clip;
  // The old stream is gone before the new one is tried, so a failure cannot fall back to it.
  c.stream.reset();
  // The frames are converted for the back buffer, which has the primary surface's format.
  const plat::PixelFormat format =
      its_BackBuffer ? its_BackBuffer->Format() : plat::FormatForDepth(static_cast<int>(its_BitDepth));
  // Reported apart from the result: a clip whose sound fails only logs a warning, and success
  // still depends on the result alone.
  bool audioFailed = false;
  const std::string host = plat::ResolvePath(c.fileName);
  const plat::VideoResult r = plat::VideoClip::Open(host.c_str(), format, &c.stream, &audioFailed);
  if (audioFailed)
    VkLogWarning(restoring ? "[EXCEPTION] Could not restore clip stream: could not intialize an audio stream."
                           : "[EXCEPTION] PlayClip() could not intialize an audio stream.");
  if (r == plat::VideoResult::Ok) return kVkOk;
  const StreamFailure& f = FailureOf(r);
  // For example, BadFormat from PlayClip logs "could not create stream sample: " followed by the
  // sentence about the incompatible pixel format.
  VkLogError("%s%s", restoring ? f.restoring : f.playing, f.explanation);
  return kVkFailed;
}
