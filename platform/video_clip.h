// Video clips on FFmpeg's libraries: any file they open with a video stream plays; a sound
// track is optional and plays through a streaming voice of the default audio device. Frames
// keep the clip's own size and are converted into one of the engine's pixel formats (555, 565,
// 24-bit B,G,R and 0x00RRGGBB). Times are in 100-nanosecond units from the clip's start.
//
// Decoding happens on the caller's thread inside Update, which shows the latest frame due at
// the clip's current time; nothing runs between calls except the sound the voice already holds.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/surface.h"

namespace plat {

enum class VideoResult {
  Ok,
  FileNotFound,  // the file cannot be opened for reading
  BadFile,       // not a clip the libraries can read
  NoVideo,       // no video stream, or one without a decoder
  BadFormat,     // the target pixel format is none of the four
  OutOfMemory,
  SeekFailed,
  NoNewFrame,  // Update: no frame came due since the last one
  EndOfStream,
  DecodeFailed,
};
const char* VideoResultText(VideoResult r);

constexpr int64_t kClipUnitsPerSecond = 10000000;

class VideoClip {
public:
  ~VideoClip();
  VideoClip(const VideoClip&) = delete;
  VideoClip& operator=(const VideoClip&) = delete;

  // Opens a host path for frames of the given format. *audioFailed (may be null) tells whether
  // the clip has a sound track that cannot play; the clip then plays silently.
  static VideoResult Open(const char* hostPath, const PixelFormat& format, std::unique_ptr<VideoClip>* out,
                          bool* audioFailed);

  int Width() const;
  int Height() const;
  // Frames per second as the clip gives it; 0 when it gives none.
  double FrameRate() const;
  bool HasAudio() const;
  // The latest frame shown by Update, converted; black until the first.
  Surface& Frame();

  // A new clip is stopped at time 0. Run starts the clock and the sound; Stop holds both.
  void Run();
  void Stop();
  bool Running() const;
  // Moves to a time (clamped to 0 and up); the next Update shows the frame due there.
  VideoResult Seek(int64_t time);
  int64_t CurrentTime() const;
  // True once the last frame has been shown for its whole duration.
  bool EndOfStream() const;

  // Brings Frame() to the latest frame due now. When none came due, waits up to maxWaitMs for
  // the next one (only while running). Ok with a new frame, NoNewFrame, EndOfStream or a failure.
  VideoResult Update(uint32_t maxWaitMs);
  // The result of the last Update. Updates finish inside the call, so this never has anything
  // to wait for; the bound is kept for callers that ask while a frame might be pending.
  VideoResult CompletionStatus(uint32_t maxWaitMs) const;

  struct Impl;

private:
  explicit VideoClip(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
