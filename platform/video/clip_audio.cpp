/*
 * Decodes a clip's sound track, converts it to 16-bit stereo at the device's rate and keeps an
 * output stream filled a little ahead of playback. Pump drives it: packets come from the demuxer
 * shared with the picture, pass through decoder and resampler into a pending buffer, and go from
 * there to the stream as it has room. Restart empties every one of these stages after a seek.
 */
#include <algorithm>

#include "platform/video/video_impl.h"

namespace plat {
namespace {
constexpr size_t kStreamSeconds = 2;
// How far ahead of the mixer the sound is kept, so frames drawn late never starve it.
constexpr uint32_t kLeadMs = 400;
constexpr int kStereo = 2;
}  // namespace

ClipAudio::~ClipAudio() {
  // The stream goes before the device that created it.
  stream_.reset();
  device_.reset();
  av_frame_free(&frame_);
  swr_free(&resampler_);
  avcodec_free_context(&codec_);
}

// Gives nullptr on any failure; what was built by then is released by the destructor, so the early
// returns need no cleanup.
std::unique_ptr<ClipAudio> ClipAudio::Open(ClipDemuxer& demuxer) {
  AVStream* s = demuxer.format->streams[demuxer.audioIndex];
  const AVCodec* decoder = avcodec_find_decoder(s->codecpar->codec_id);
  if (!decoder) return nullptr;
  auto a = std::make_unique<ClipAudio>();
  a->codec_ = avcodec_alloc_context3(decoder);
  a->frame_ = av_frame_alloc();
  if (!a->codec_ || !a->frame_) return nullptr;
  if (avcodec_parameters_to_context(a->codec_, s->codecpar) < 0 || avcodec_open2(a->codec_, decoder, nullptr) < 0)
    return nullptr;
  if (a->codec_->sample_rate <= 0 || a->codec_->ch_layout.nb_channels <= 0) return nullptr;
  a->timeBase_ = s->time_base;
  if (!plat::AudioSucceeded(AudioDevice::Create(nullptr, &a->device_))) return nullptr;
  const uint32_t rate = a->device_->OutputRate();
  if (!plat::AudioSucceeded(a->device_->CreateStream(rate * kStreamSeconds, &a->stream_))) return nullptr;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  if (swr_alloc_set_opts2(&a->resampler_, &stereo, AV_SAMPLE_FMT_S16, static_cast<int>(rate), &a->codec_->ch_layout,
                          a->codec_->sample_fmt, a->codec_->sample_rate, 0, nullptr) < 0)
    return nullptr;
  // A mono track plays at its own level on both sides, as the mixer plays mono sounds (the
  // resampler's own mix would take 3 dB off).
  const double monoToStereo[2] = {1.0, 1.0};
  // The matrix has to be set before swr_init, which builds the mix from it.
  if (a->codec_->ch_layout.nb_channels == 1) swr_set_matrix(a->resampler_, monoToStereo, 1);
  if (swr_init(a->resampler_) < 0) return nullptr;
  return a;
}

void ClipAudio::Restart(int64_t time) {
  stream_->Flush();
  avcodec_flush_buffers(codec_);
  // Closing and reopening drops the samples the resampler holds back for filtering, which would
  // otherwise sound at the new position.
  swr_close(resampler_);
  swr_init(resampler_);
  pending_.clear();
  pendingAt_ = 0;
  skipUntil_ = time;
}

void ClipAudio::Pump(ClipDemuxer& demuxer) {
  // Counted in frames: at 44,100 Hz the lead is 17,640.
  const size_t lead = static_cast<size_t>(stream_->Rate()) * kLeadMs / 1000;
  WritePending();
  // Samples left pending mean the stream took less than it was offered, so decoding more would
  // only grow the buffer.
  while (pendingAt_ >= pending_.size() && stream_->QueuedFrames() < lead) {
    if (!DecodeSome(demuxer)) return;
    WritePending();
  }
}

// True once one decoded frame has been converted, even if that added no samples; false when no
// more can be had for now. The decoder is asked first and is given a packet only when it reports
// EAGAIN.
bool ClipAudio::DecodeSome(ClipDemuxer& demuxer) {
  for (;;) {
    const int got = avcodec_receive_frame(codec_, frame_);
    if (got == 0) {
      Convert(*frame_);
      av_frame_unref(frame_);
      return true;
    }
    if (got != AVERROR(EAGAIN)) return false;
    AVPacket* p = demuxer.Next(demuxer.audioIndex);
    if (!p) {
      // The file's end: let the decoder give what it still holds. A full picture queue is
      // not the end; the sound simply waits for the next pump.
      return false;
    }
    avcodec_send_packet(codec_, p);  // a damaged packet is skipped
    av_packet_free(&p);
  }
}

void ClipAudio::Convert(const AVFrame& f) {
  const uint32_t rate = stream_->Rate();
  // An upper bound that includes samples the resampler still holds; swr_convert returns the true
  // count.
  const int capacity = swr_get_out_samples(resampler_, f.nb_samples);
  if (capacity <= 0) return;
  std::vector<int16_t> out(static_cast<size_t>(capacity) * kStereo);
  uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(out.data())};
  const int made =
      swr_convert(resampler_, planes, capacity, const_cast<const uint8_t**>(f.extended_data), f.nb_samples);
  if (made <= 0) return;
  size_t skip = 0;
  // A seek can land before the requested time, so the part of a frame before skipUntil_ is cut. A
  // frame starting 0.1 s early at 44,100 Hz loses 4,410 frames, or all of it if it is shorter.
  // Without a timestamp the frame is kept whole.
  if (f.best_effort_timestamp != AV_NOPTS_VALUE) {
    const int64_t start =
        av_rescale_q(f.best_effort_timestamp, timeBase_, AVRational{1, static_cast<int>(kClipUnitsPerSecond)});
    if (start < skipUntil_)
      skip = static_cast<size_t>(std::min<int64_t>(made, (skipUntil_ - start) * rate / kClipUnitsPerSecond));
  }
  // The part already written is dropped before appending, so the buffer does not grow with the
  // length of the clip.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pendingAt_));
  pendingAt_ = 0;
  pending_.insert(pending_.end(), out.begin() + static_cast<std::ptrdiff_t>(skip * kStereo),
                  out.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(made) * kStereo));
}

void ClipAudio::WritePending() {
  if (pendingAt_ >= pending_.size()) return;
  const size_t frames = (pending_.size() - pendingAt_) / kStereo;
  // pendingAt_ counts single samples while Write counts stereo frames, hence the factor. What the
  // stream does not take stays for the next call.
  pendingAt_ += stream_->Write(pending_.data() + pendingAt_, frames) * kStereo;
}

}  // namespace plat
