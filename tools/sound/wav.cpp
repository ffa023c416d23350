#include "tools/sound/wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "formats/bytes/byte_reader.h"
#include "formats/bytes/byte_writer.h"

namespace sound {

std::vector<uint8_t> ToPcm(const std::vector<float>& samples, uint16_t bitsPerSample) {
    formats::ByteWriter w;
    for (float s : samples) {
        float c = std::clamp(s, -1.0f, 1.0f);
        if (bitsPerSample == 8) w.U8(static_cast<uint8_t>(std::lround(128 + c * 127)));
        else w.U16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767))));
    }
    return w.Take();
}

std::vector<uint8_t> WriteWav(const Wav& wav) {
    formats::ByteWriter w;
    uint32_t fmtSize = 16, factSize = wav.factChunk ? 12 : 0;
    uint32_t pad = wav.data.size() % 2;
    w.Text("RIFF");
    w.U32(static_cast<uint32_t>(4 + 8 + fmtSize + factSize + 8 + wav.data.size() + pad));
    w.Text("WAVE");
    w.Text("fmt ");
    w.U32(fmtSize);
    w.U16(1);  // PCM
    w.U16(wav.channels);
    w.U32(wav.sampleRate);
    w.U32(wav.sampleRate * wav.BlockAlign());
    w.U16(wav.BlockAlign());
    w.U16(wav.bitsPerSample);
    if (wav.factChunk) {
        w.Text("fact");
        w.U32(4);
        w.U32(wav.Frames());
    }
    w.Text("data");
    w.U32(static_cast<uint32_t>(wav.data.size()));
    w.Bytes(wav.data);
    w.Zeros(pad);
    return w.Take();
}

bool ReadWav(std::span<const uint8_t> bytes, Wav* wav, std::string* error) {
    formats::ByteReader r(bytes);
    auto riff = r.Take(4);
    uint32_t riffSize = r.U32();
    auto wave = r.Take(4);
    if (!r.ok() || std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(wave.data(), "WAVE", 4) != 0) {
        *error = "not a RIFF WAVE file";
        return false;
    }
    if (uint64_t{riffSize} + 8 > bytes.size()) {  // a size near 4 GiB must not wrap to a small one
        *error = "RIFF size runs past the end of the file";
        return false;
    }
    Wav out;
    bool haveFormat = false, haveData = false;
    while (r.Has(8) && !haveData) {
        std::string id(reinterpret_cast<const char*>(r.Take(4).data()), 4);
        uint32_t size = r.U32();
        if (size > r.Left()) {
            *error = "chunk \"" + id + "\" runs past the end of the file";
            return false;
        }
        formats::ByteReader chunk(r.Take(size));
        if (size % 2 && r.Has(1)) r.U8();
        if (id == "fmt ") {
            if (size < 16 || chunk.U16() != 1) {
                *error = "the format is not 16 bytes of PCM";
                return false;
            }
            out.channels = chunk.U16();
            out.sampleRate = chunk.U32();
            uint32_t byteRate = chunk.U32();
            uint16_t align = chunk.U16();
            out.bitsPerSample = chunk.U16();
            if (out.channels == 0 || (out.bitsPerSample != 8 && out.bitsPerSample != 16) ||
                align != out.BlockAlign() || byteRate != out.sampleRate * align) {
                *error = "inconsistent PCM format";
                return false;
            }
            haveFormat = true;
        } else if (id == "fact") {
            out.factChunk = true;
        } else if (id == "data") {
            auto d = chunk.Take(size);
            out.data.assign(d.begin(), d.end());
            haveData = true;
        }
    }
    if (!haveFormat || !haveData) {
        *error = haveFormat ? "no data chunk" : "no format chunk before the data";
        return false;
    }
    *wav = std::move(out);
    return true;
}

}  // namespace sound
