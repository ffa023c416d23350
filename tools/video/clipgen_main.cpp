// Writes a test clip: lossless FFV1 frames of the clip pattern and a 16-bit PCM tone, in
// Matroska. Usage: hexarm-clipgen <out.mkv> <width> <height> <frames per second> <seconds>
// [silent]
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/video/clip_pattern.h"

namespace {

// Upper limit for one audio frame; the last chunk of a picture's time span is usually shorter.
constexpr int kAudioChunkSamples = 1024;

// Owns the muxer and both encoders, so any early return in Write releases what was opened so far.
// The streams belong to the format context and go with it. The file is closed first, since freeing
// the context does not close it.
struct Output {
  AVFormatContext* format = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  ~Output() {
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    if (format) {
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }
};

// Returns false so that a caller can report and leave in one statement.
bool Fail(const char* what) {
  std::fprintf(stderr, "hexarm-clipgen: %s\n", what);
  return false;
}

// Writes out every packet the encoder has ready. Running dry is success in two forms: EAGAIN means
// it wants another frame, EOF that it has been flushed. The muxer takes over each packet's data
// and leaves the packet blank, so one packet serves the whole loop.
bool Drain(Output& out, AVCodecContext* codec, AVStream* stream) {
  AVPacket* p = av_packet_alloc();
  int r;
  while ((r = avcodec_receive_packet(codec, p)) == 0) {
    // The muxer may have replaced the stream's time base when the header was written. With a
    // millisecond base, frame 1 at 25 frames per second goes from 1 to 40.
    av_packet_rescale_ts(p, codec->time_base, stream->time_base);
    p->stream_index = stream->index;
    if (av_interleaved_write_frame(out.format, p) < 0) {
      av_packet_free(&p);
      return Fail("cannot write a packet");
    }
  }
  av_packet_free(&p);
  return r == AVERROR(EAGAIN) || r == AVERROR_EOF;
}

bool OpenVideo(Output& out, int width, int height, int fps) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_FFV1);
  if (!codec) return Fail("no FFV1 encoder");
  out.videoStream = avformat_new_stream(out.format, nullptr);
  out.video = avcodec_alloc_context3(codec);
  if (!out.videoStream || !out.video) return Fail("out of memory");
  out.video->width = width;
  out.video->height = height;
  out.video->pix_fmt = AV_PIX_FMT_BGR0;
  // One tick is one frame, so the frame number serves directly as the timestamp.
  out.video->time_base = AVRational{1, fps};
  out.video->framerate = AVRational{fps, 1};
  out.video->gop_size = fps;  // a key frame every second, for seeking
  // Must be set before the encoder is opened, so that its setup data goes into the container's
  // header and not into the packets.
  if (out.format->oformat->flags & AVFMT_GLOBALHEADER) out.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(out.video, codec, nullptr) < 0) return Fail("cannot open the FFV1 encoder");
  out.videoStream->time_base = out.video->time_base;
  out.videoStream->avg_frame_rate = out.video->framerate;
  // Copied only after the open, when the encoder has filled in its final parameters and setup
  // data.
  return avcodec_parameters_from_context(out.videoStream->codecpar, out.video) >= 0;
}

bool OpenAudio(Output& out) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
  if (!codec) return Fail("no PCM encoder");
  out.audioStream = avformat_new_stream(out.format, nullptr);
  out.audio = avcodec_alloc_context3(codec);
  if (!out.audioStream || !out.audio) return Fail("out of memory");
  out.audio->sample_fmt = AV_SAMPLE_FMT_S16;
  out.audio->sample_rate = clip_pattern::kToneRate;
  out.audio->ch_layout = AV_CHANNEL_LAYOUT_MONO;
  // One tick is one sample, so a chunk's timestamp is the index of its first sample.
  out.audio->time_base = AVRational{1, clip_pattern::kToneRate};
  if (avcodec_open2(out.audio, codec, nullptr) < 0) return Fail("cannot open the PCM encoder");
  out.audioStream->time_base = out.audio->time_base;
  return avcodec_parameters_from_context(out.audioStream->codecpar, out.audio) >= 0;
}

bool WriteVideoFrame(Output& out, AVFrame* frame, int n) {
  // The encoder may still hold a reference to the last picture's buffer; this gives the frame a
  // copy of its own in that case, so drawing does not alter a picture already sent.
  if (av_frame_make_writable(frame) < 0) return Fail("cannot write the frame");
  for (int y = 0; y < frame->height; ++y) {
    // Rows are stepped by linesize, which may be larger than four bytes per pixel because of
    // alignment padding.
    uint8_t* row = frame->data[0] + static_cast<ptrdiff_t>(y) * frame->linesize[0];
    for (int x = 0; x < frame->width; ++x) {
      const clip_pattern::Rgb c = clip_pattern::Pixel(n, x, y);
      row[4 * x] = c.b;
      row[4 * x + 1] = c.g;
      row[4 * x + 2] = c.r;
      row[4 * x + 3] = 0;
    }
  }
  frame->pts = n;
  return avcodec_send_frame(out.video, frame) >= 0 && Drain(out, out.video, out.videoStream);
}

// Expects a frame with its format, rate and layout set but no buffer, and leaves it in that state
// for the next call. The tone is computed from the absolute sample index, so it runs on without a
// jump between chunks.
bool WriteAudioChunk(Output& out, AVFrame* frame, int64_t first, int samples) {
  frame->nb_samples = samples;
  if (av_frame_get_buffer(frame, 0) < 0) return Fail("out of memory");
  auto* data = reinterpret_cast<int16_t*>(frame->data[0]);
  for (int i = 0; i < samples; ++i) data[i] = clip_pattern::ToneSample(first + i);
  frame->pts = first;
  const bool ok = avcodec_send_frame(out.audio, frame) >= 0 && Drain(out, out.audio, out.audioStream);
  // Unref drops the buffer and also resets the fields, so the three below must be set again before
  // the next buffer can be allocated.
  av_frame_unref(frame);
  frame->format = AV_SAMPLE_FMT_S16;
  frame->sample_rate = clip_pattern::kToneRate;
  frame->ch_layout = AV_CHANNEL_LAYOUT_MONO;
  return ok;
}

// The order matters: the streams must exist with their parameters, and the file must be open,
// before the header is written; packets come next, then the flush, then the trailer.
bool Write(const char* path, int width, int height, int fps, int seconds, bool withAudio) {
  Output out;
  if (avformat_alloc_output_context2(&out.format, nullptr, "matroska", path) < 0) return Fail("no Matroska muxer");
  if (!OpenVideo(out, width, height, fps)) return false;
  if (withAudio && !OpenAudio(out)) return false;
  if (avio_open(&out.format->pb, path, AVIO_FLAG_WRITE) < 0) return Fail("cannot create the file");
  if (avformat_write_header(out.format, nullptr) < 0) return Fail("cannot write the header");
  AVFrame* picture = av_frame_alloc();
  AVFrame* sound = av_frame_alloc();
  picture->format = AV_PIX_FMT_BGR0;
  picture->width = width;
  picture->height = height;
  sound->format = AV_SAMPLE_FMT_S16;
  sound->sample_rate = clip_pattern::kToneRate;
  sound->ch_layout = AV_CHANNEL_LAYOUT_MONO;
  bool ok = av_frame_get_buffer(picture, 0) >= 0;
  const int frames = fps * seconds;
  const int64_t totalSamples = static_cast<int64_t>(clip_pattern::kToneRate) * seconds;
  int64_t samplesDone = 0;
  for (int n = 0; ok && n < frames; ++n) {
    ok = WriteVideoFrame(out, picture, n);
    // The sound of this frame's time span goes next to it.
    const int64_t until = std::min<int64_t>(totalSamples, static_cast<int64_t>(n + 1) * clip_pattern::kToneRate / fps);
    // The limit is worked out from the start of the clip, so rounding does not add up. At 24
    // frames per second the first picture's sound ends at sample 1837, sent as 1024 and 813, and
    // the second's at 3675. The last picture's limit is exactly the total.
    while (ok && withAudio && samplesDone < until) {
      const int chunk = static_cast<int>(std::min<int64_t>(kAudioChunkSamples, until - samplesDone));
      ok = WriteAudioChunk(out, sound, samplesDone, chunk);
      samplesDone += chunk;
    }
  }
  // Freed ahead of the test so that a failed loop releases them too; Output does not own them.
  av_frame_free(&picture);
  av_frame_free(&sound);
  if (!ok) return false;
  // A null frame tells the encoder that no more input follows, so Drain can collect what it still
  // holds. Both encoders must be emptied before the trailer.
  avcodec_send_frame(out.video, nullptr);
  if (!Drain(out, out.video, out.videoStream)) return false;
  if (withAudio) {
    avcodec_send_frame(out.audio, nullptr);
    if (!Drain(out, out.audio, out.audioStream)) return false;
  }
  // The trailer holds the seek index; a file without it would still play but seek badly.
  if (av_write_trailer(out.format) < 0) return Fail("cannot write the trailer");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: hexarm-clipgen <out.mkv> <width> <height> <frames per second> <seconds> [silent]\n");
    return 2;
  }
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]), fps = std::atoi(argv[4]);
  const int seconds = std::atoi(argv[5]);
  // Text that is not a number becomes 0 in atoi and is refused here as well.
  if (width < 1 || height < 1 || fps < 1 || seconds < 1) {
    std::fprintf(stderr, "hexarm-clipgen: sizes, rate and length must be positive\n");
    return 2;
  }
  // Any other sixth argument is ignored and the sound stays on.
  const bool withAudio = !(argc > 6 && std::strcmp(argv[6], "silent") == 0);
  return Write(argv[1], width, height, fps, seconds, withAudio) ? 0 : 1;
}
