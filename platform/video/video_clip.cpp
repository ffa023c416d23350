/*
 * Plays a clip by decoding its pictures against a clock and drawing the newest one due into a
 * surface of the caller's pixel format. Open builds the whole chain of demuxer, decoder, surface
 * and optional sound, and leaves it stopped at time 0. Update, called repeatedly, reads the clock,
 * decodes up to it, converts at most one picture and tops up the sound. Run, Stop and Seek change
 * only the clock and the state around it, so a new picture appears in the surface only at the next
 * Update. Picture and sound draw packets from the same demuxer.
 */
#include "platform/video_clip.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/time.h"
#include "platform/video/video_impl.h"

namespace plat {
namespace {

constexpr AVRational kClipTimeBase{1, static_cast<int>(kClipUnitsPerSecond)};
// Frames larger than this are refused rather than allocated: no clip the engine draws needs more.
constexpr int kMaxFrameSide = 4096;
// Damaged packets in a row before decoding gives up.
constexpr int kMaxDecodeErrors = 64;
constexpr int64_t kUnitsPerMs = kClipUnitsPerSecond / 1000;

// The static initializer makes the log setting, which is global to the library, happen once
// however many clips are opened.
void QuietLibraries() {
  static const bool quiet = [] {
    av_log_set_level(AV_LOG_QUIET);
    return true;
  }();
  (void)quiet;
}

// Tried before the libraries see the path, so a missing file is told apart from one that is not a
// clip.
bool Readable(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

}  // namespace

const char* VideoResultText(VideoResult r) {
  switch (r) {
    case VideoResult::Ok: return "no error";
    case VideoResult::FileNotFound: return "the file cannot be opened";
    case VideoResult::BadFile: return "not a readable clip";
    case VideoResult::NoVideo: return "the clip has no video stream that can be decoded";
    case VideoResult::BadFormat: return "the pixel format is not supported";
    case VideoResult::OutOfMemory: return "out of memory";
    case VideoResult::SeekFailed: return "the clip cannot seek";
    case VideoResult::NoNewFrame: return "no new frame";
    case VideoResult::EndOfStream: return "end of stream";
    case VideoResult::DecodeFailed: return "the clip cannot be decoded";
  }
  return "unknown";
}

// Chosen by depth alone; an unlisted depth gives NONE, which Open turns into BadFormat.
AVPixelFormat ClipTargetFormat(const PixelFormat& format) {
  switch (format.depth) {
    case 15: return AV_PIX_FMT_RGB555LE;
    case 16: return AV_PIX_FMT_RGB565LE;
    case 24: return AV_PIX_FMT_BGR24;
    case 32: return AV_PIX_FMT_BGR0;
    default: return AV_PIX_FMT_NONE;
  }
}

VideoClip::Impl::~Impl() {
  audio.reset();
  sws_freeContext(scaler);
  av_frame_free(&next);
  av_frame_free(&latest);
  avcodec_free_context(&codec);
}

// Clip units from the stream's first picture, never negative. With a 1/90000 time base and
// startPts 9000, a pts of 18000 is 0.1 s. A frame without any timestamp counts as time 0 and is
// therefore due at once.
int64_t VideoClip::Impl::FrameTime(const AVFrame& f) const {
  const int64_t pts = f.best_effort_timestamp == AV_NOPTS_VALUE ? f.pts : f.best_effort_timestamp;
  if (pts == AV_NOPTS_VALUE) return 0;
  return std::max<int64_t>(0, av_rescale_q(pts - startPts, timeBase, kClipTimeBase));
}

// Leaves one decoded picture in next, feeding packets until the decoder yields one. Errors are
// counted within a single call: 64 are tolerated and the 65th gives up.
VideoResult VideoClip::Impl::DecodeNext() {
  int errors = 0;
  for (;;) {
    const int got = avcodec_receive_frame(codec, next);
    if (got == 0) return VideoResult::Ok;
    if (got == AVERROR_EOF) return VideoResult::EndOfStream;
    if (got != AVERROR(EAGAIN)) {
      if (++errors > kMaxDecodeErrors) return VideoResult::DecodeFailed;
      continue;
    }
    AVPacket* p = demuxer.Next(demuxer.videoIndex);
    if (!p) {
      if (flushSent) return VideoResult::EndOfStream;
      // An empty packet tells the decoder that no more input follows, so it releases the pictures
      // it held for reordering. It is sent once; Seek clears the flag.
      flushSent = true;
      avcodec_send_packet(codec, nullptr);
      continue;
    }
    if (avcodec_send_packet(codec, p) < 0 && ++errors > kMaxDecodeErrors) {
      av_packet_free(&p);
      return VideoResult::DecodeFailed;
    }
    av_packet_free(&p);
  }
}

VideoResult VideoClip::Impl::Convert() {
  // The surface keeps the size found at Open, so a picture of another size leaves the last one
  // standing and still counts as Ok.
  if (latest->width != frame->Width() || latest->height != frame->Height()) return VideoResult::Ok;  // a resized stream
  // The context is reused while sizes and formats stay the same and rebuilt when they change, as
  // the decoder's format may do mid-stream.
  scaler = sws_getCachedContext(scaler, latest->width, latest->height, static_cast<AVPixelFormat>(latest->format),
                                frame->Width(), frame->Height(), target, SWS_POINT, nullptr, nullptr, nullptr);
  if (!scaler) return VideoResult::DecodeFailed;
  void* bits = nullptr;
  long pitch = 0;
  if (!Succeeded(frame->Lock(nullptr, &bits, &pitch))) return VideoResult::DecodeFailed;
  // The target formats are packed, so only the first plane and pitch are used.
  uint8_t* planes[4] = {static_cast<uint8_t*>(bits), nullptr, nullptr, nullptr};
  int pitches[4] = {static_cast<int>(pitch), 0, 0, 0};
  sws_scale(scaler, latest->data, latest->linesize, 0, latest->height, planes, pitches);
  frame->Unlock();
  return VideoResult::Ok;
}

VideoClip::VideoClip(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoClip::~VideoClip() = default;

VideoResult VideoClip::Open(const char* hostPath, const PixelFormat& format, std::unique_ptr<VideoClip>* out,
                            bool* audioFailed) {
  QuietLibraries();
  // Cleared first, so the caller holds no clip after any failure below.
  out->reset();
  if (audioFailed) *audioFailed = false;
  if (!hostPath || !Readable(hostPath)) return VideoResult::FileNotFound;
  auto impl = std::make_unique<Impl>();
  impl->target = ClipTargetFormat(format);
  if (impl->target == AV_PIX_FMT_NONE) return VideoResult::BadFormat;
  // Only the file itself: a clip must not make the libraries fetch URLs or other files.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  // The explicit prefix keeps a path containing a colon from being read as some other protocol.
  const std::string url = std::string("file:") + hostPath;
  const int opened = avformat_open_input(&impl->demuxer.format, url.c_str(), nullptr, &options);
  // The open call leaves unused options in the dictionary, so it is freed on success and failure
  // alike.
  av_dict_free(&options);
  if (opened < 0) return VideoResult::BadFile;
  AVFormatContext* fc = impl->demuxer.format;
  if (avformat_find_stream_info(fc, nullptr) < 0) return VideoResult::BadFile;
  const AVCodec* decoder = nullptr;
  impl->demuxer.videoIndex = av_find_best_stream(fc, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (impl->demuxer.videoIndex < 0 || !decoder) return VideoResult::NoVideo;
  AVStream* vs = fc->streams[impl->demuxer.videoIndex];
  const int w = vs->codecpar->width, h = vs->codecpar->height;
  if (w <= 0 || h <= 0 || w > kMaxFrameSide || h > kMaxFrameSide) return VideoResult::NoVideo;
  impl->codec = avcodec_alloc_context3(decoder);
  impl->next = av_frame_alloc();
  impl->latest = av_frame_alloc();
  if (!impl->codec || !impl->next || !impl->latest) return VideoResult::OutOfMemory;
  if (avcodec_parameters_to_context(impl->codec, vs->codecpar) < 0 || avcodec_open2(impl->codec, decoder, nullptr) < 0)
    return VideoResult::NoVideo;
  impl->timeBase = vs->time_base;
  if (impl->timeBase.num <= 0 || impl->timeBase.den <= 0) return VideoResult::BadFile;
  // FrameTime and Seek both use this offset, so clip time 0 is the stream's start even when its
  // timestamps begin elsewhere.
  impl->startPts = vs->start_time == AV_NOPTS_VALUE ? 0 : vs->start_time;
  const AVRational rate = av_guess_frame_rate(fc, vs, nullptr);
  // The length of one picture in clip units: at 25 frames per second, a twenty-fifth of
  // kClipUnitsPerSecond. 0 stands for an unknown rate, and FrameRate then gives 0.0.
  impl->frameDuration = rate.num > 0 && rate.den > 0 ? av_rescale_q(1, av_inv_q(rate), kClipTimeBase) : 0;
  if (!Succeeded(CreateOffscreenSurface(w, h, format, MemoryPlacement::System, &impl->frame)))
    return VideoResult::OutOfMemory;
  impl->frame->Fill(nullptr, 0);
  impl->demuxer.audioIndex = av_find_best_stream(fc, AVMEDIA_TYPE_AUDIO, -1, impl->demuxer.videoIndex, nullptr, 0);
  if (impl->demuxer.audioIndex >= 0) {
    impl->audio = ClipAudio::Open(impl->demuxer);
    if (!impl->audio) {
      // A clip whose sound fails still plays silently. With the index at -1 the demuxer discards
      // sound packets instead of queuing them for nobody.
      impl->demuxer.audioIndex = -1;
      if (audioFailed) *audioFailed = true;
    }
  } else {
    // The search returns various negative error codes; -1 is the one value kept for no sound.
    impl->demuxer.audioIndex = -1;
  }
  out->reset(new VideoClip(std::move(impl)));
  return VideoResult::Ok;
}

int VideoClip::Width() const { return impl_->frame->Width(); }
int VideoClip::Height() const { return impl_->frame->Height(); }
bool VideoClip::HasAudio() const { return impl_->audio != nullptr; }
Surface& VideoClip::Frame() { return *impl_->frame; }

double VideoClip::FrameRate() const {
  return impl_->frameDuration > 0 ? static_cast<double>(kClipUnitsPerSecond) / static_cast<double>(impl_->frameDuration)
                                  : 0.0;
}

void VideoClip::Run() {
  if (impl_->running) return;
  impl_->runStartMs = TickCount64();
  impl_->running = true;
  if (impl_->audio) {
    // Filled before playing, so the stream has sound ready when it starts.
    impl_->audio->Pump(impl_->demuxer);
    impl_->audio->Play();
  }
}

void VideoClip::Stop() {
  if (!impl_->running) return;
  // Must come before running is cleared, since CurrentTime adds the elapsed part only while
  // running.
  impl_->baseTime = CurrentTime();
  impl_->running = false;
  if (impl_->audio) impl_->audio->Stop();
}

bool VideoClip::Running() const { return impl_->running; }

int64_t VideoClip::CurrentTime() const {
  if (!impl_->running) return impl_->baseTime;
  // Started at tick 1000 from a base of 2 s, the clock reads 2.5 s at tick 1500.
  return impl_->baseTime + static_cast<int64_t>(TickCount64() - impl_->runStartMs) * kUnitsPerMs;
}

bool VideoClip::EndOfStream() const { return impl_->ended; }

VideoResult VideoClip::Seek(int64_t time) {
  Impl& c = *impl_;
  time = std::max<int64_t>(0, time);
  const int64_t target = av_rescale_q(time, kClipTimeBase, c.timeBase) + c.startPts;
  // The upper limit equals the target, so the seek lands at or before it. Pictures can be decoded
  // only from a key frame, and Update then runs through the earlier ones. If both attempts fail,
  // the clock and decoder state are left as they were.
  if (avformat_seek_file(c.demuxer.format, c.demuxer.videoIndex, INT64_MIN, target, target, 0) < 0 &&
      av_seek_frame(c.demuxer.format, c.demuxer.videoIndex, target, AVSEEK_FLAG_BACKWARD) < 0)
    return VideoResult::SeekFailed;
  // Queued packets and decoder contents belong to the old position. Clearing also lets the demuxer
  // read again after the file's end, and the flush lets a drained decoder accept packets.
  c.demuxer.Clear();
  avcodec_flush_buffers(c.codec);
  av_frame_unref(c.next);
  c.haveNext = false;
  c.videoEnded = false;
  c.flushSent = false;
  c.ended = false;
  c.baseTime = time;
  c.runStartMs = TickCount64();
  if (c.audio) {
    c.audio->Restart(time);
    if (c.running) c.audio->Pump(c.demuxer);
  }
  return VideoResult::Ok;
}

// Works while stopped too: the clock then stands still, so the picture for the current time is
// drawn once and later calls find nothing new.
VideoResult VideoClip::Update(uint32_t maxWaitMs) {
  Impl& c = *impl_;
  bool shown = false;
  for (bool waited = false;;) {
    const int64_t now = CurrentTime();
    while (!c.videoEnded) {
      if (!c.haveNext) {
        const VideoResult r = c.DecodeNext();
        if (r == VideoResult::EndOfStream) {
          c.videoEnded = true;
          break;
        }
        if (r != VideoResult::Ok) return c.lastStatus = r;
        c.haveNext = true;
      }
      // A picture not yet due stays in next for a later call. With pictures every 40 ms and the
      // clock at 90 ms, those at 0, 40 and 80 pass through latest, 120 waits, and only 80 is
      // converted.
      if (c.FrameTime(*c.next) > now) break;
      av_frame_unref(c.latest);
      av_frame_move_ref(c.latest, c.next);
      c.haveNext = false;
      c.endTime = c.FrameTime(*c.latest) + c.frameDuration;
      shown = true;
    }
    // Sleeps at most once per call, and only with nothing to show. Reaching the sleep means next
    // holds a future picture, so its time can be read.
    if (shown || waited || maxWaitMs == 0 || !c.running || c.videoEnded) break;
    const int64_t untilDue = (c.FrameTime(*c.next) - now) / kUnitsPerMs;
    Sleep(static_cast<uint32_t>(std::clamp<int64_t>(untilDue, 0, maxWaitMs)));
    waited = true;
  }
  // Comes after the pictures, whose reading may have queued sound packets on the way.
  if (c.audio && c.running) c.audio->Pump(c.demuxer);
  if (shown) {
    const VideoResult r = c.Convert();
    return c.lastStatus = r;
  }
  // Running out of pictures is not yet the end: the last one keeps its full duration. At 25 frames
  // per second, a last picture at 1.96 s ends the clip at 2.0 s.
  if (c.videoEnded && CurrentTime() >= c.endTime) {
    c.ended = true;
    return c.lastStatus = VideoResult::EndOfStream;
  }
  return c.lastStatus = VideoResult::NoNewFrame;
}

// Returns at once with the result of the latest Update; the argument is ignored.
VideoResult VideoClip::CompletionStatus(uint32_t) const { return impl_->lastStatus; }

}  // namespace plat
