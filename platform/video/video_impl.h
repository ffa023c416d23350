// The parts of a video clip: the demuxer with its per-stream packet queues, the video decoder
// and its conversion, and the sound track.
#pragma once
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/audio_device.h"
#include "platform/video_clip.h"

namespace plat {

// Reads packets for one stream at a time, queueing the other stream's packets it passes.
class ClipDemuxer {
public:
  ~ClipDemuxer();
  AVFormatContext* format = nullptr;
  int videoIndex = -1, audioIndex = -1;

  // The next packet of the stream (the caller frees it), or null at the end of the file or,
  // for the sound, while the picture's queue is full.
  AVPacket* Next(int stream);
  // Drops every queued packet and reads on from where the file now stands (after a seek).
  void Clear();

private:
  std::deque<AVPacket*>& QueueOf(int stream) { return stream == videoIndex ? video_ : audio_; }
  std::deque<AVPacket*> video_, audio_;
  bool ended_ = false;
};

// The sound track: decoded, resampled to the device's rate in stereo 16-bit and written ahead
// into a streaming voice.
class ClipAudio {
public:
  ~ClipAudio();
  static std::unique_ptr<ClipAudio> Open(ClipDemuxer& demuxer);
  // Keeps the voice filled up to its lead.
  void Pump(ClipDemuxer& demuxer);
  void Play() { stream_->Play(); }
  void Stop() { stream_->Stop(); }
  // After a seek: drop what is queued and decoded, and skip the samples before time.
  void Restart(int64_t time);

private:
  bool DecodeSome(ClipDemuxer& demuxer);
  void Convert(const AVFrame& frame);
  void WritePending();

  std::unique_ptr<AudioDevice> device_;
  std::unique_ptr<AudioStream> stream_;
  AVCodecContext* codec_ = nullptr;
  SwrContext* resampler_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVRational timeBase_{1, 1};
  int64_t skipUntil_ = 0;
  std::vector<int16_t> pending_;
  size_t pendingAt_ = 0;
};

struct VideoClip::Impl {
  ~Impl();
  ClipDemuxer demuxer;
  AVCodecContext* codec = nullptr;
  AVRational timeBase{1, 1};
  int64_t startPts = 0;
  AVFrame* next = nullptr;    // decoded, not yet due
  AVFrame* latest = nullptr;  // the frame shown
  bool haveNext = false;
  bool videoEnded = false;
  bool flushSent = false;
  int64_t endTime = 0;        // where the last frame shown stops being shown
  int64_t frameDuration = 0;  // of one frame, from the frame rate
  SwsContext* scaler = nullptr;
  AVPixelFormat target = AV_PIX_FMT_NONE;
  std::unique_ptr<Surface> frame;
  std::unique_ptr<ClipAudio> audio;
  bool running = false;
  int64_t baseTime = 0;
  uint64_t runStartMs = 0;
  bool ended = false;
  VideoResult lastStatus = VideoResult::Ok;

  VideoResult DecodeNext();
  int64_t FrameTime(const AVFrame& f) const;
  VideoResult Convert();
};

// The FFmpeg pixel format that lays pixels out as the engine's format does.
AVPixelFormat ClipTargetFormat(const PixelFormat& format);

}  // namespace plat
