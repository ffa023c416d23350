#include "platform/video/video_impl.h"

namespace plat {
namespace {
// A clip whose streams are badly interleaved would otherwise queue the whole file.
constexpr size_t kMaxQueuedPackets = 512;
}  // namespace

ClipDemuxer::~ClipDemuxer() {
  Clear();
  if (format) avformat_close_input(&format);
}

AVPacket* ClipDemuxer::Next(int stream) {
  std::deque<AVPacket*>& own = QueueOf(stream);
  if (!own.empty()) {
    AVPacket* p = own.front();
    own.pop_front();
    return p;
  }
  while (!ended_) {
    AVPacket* p = av_packet_alloc();
    if (!p) return nullptr;
    if (av_read_frame(format, p) < 0) {
      av_packet_free(&p);
      ended_ = true;
      return nullptr;
    }
    if (p->stream_index == stream) return p;
    const bool other = p->stream_index == videoIndex || p->stream_index == audioIndex;
    if (!other) {
      av_packet_free(&p);
      continue;
    }
    std::deque<AVPacket*>& queue = QueueOf(p->stream_index);
    const bool full = queue.size() >= kMaxQueuedPackets;
    if (full && p->stream_index == audioIndex) {
      av_packet_free(&p);  // the picture matters more than a late stretch of sound
      continue;
    }
    queue.push_back(p);
    if (full) return nullptr;  // the sound waits until the picture has caught up
  }
  return nullptr;
}

void ClipDemuxer::Clear() {
  for (std::deque<AVPacket*>* q : {&video_, &audio_}) {
    for (AVPacket* p : *q) av_packet_free(&p);
    q->clear();
  }
  ended_ = false;
}

}  // namespace plat
