/*
 * Reads the text recipe of a sound and renders it to samples. ParseRecipe turns the lines into
 * settings and a list of voices; Render adds the voices into one buffer, runs the echo over the
 * sum and scales it to the wanted peak, and RenderWav packs the result as PCM. The limits on
 * length, rate and crush are applied while parsing, and the renderer relies on them for its buffer
 * size and casts. The same recipe and seed give the same samples.
 */
#include "tools/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace sound {
namespace {

// Longer or faster sounds than these are typing errors; they also keep sample counts in range.
constexpr double kMaxSeconds = 60;
constexpr double kMaxRate = 192000;
constexpr double kMaxCrush = 1e6;

// A finite number only: "nan" and "inf" would reach the sample counts.
bool Number(const std::string& s, double* v) {
  try {
    size_t used = 0;
    *v = std::stod(s, &used);
    return used == s.size() && std::isfinite(*v);
  } catch (...) {
    return false;
  }
}

// "800->200" sets the two ends, while "440" sets both to the same value. A missing end, as in
// "800->", is refused because Number fails on empty text.
bool ParseRamp(const std::string& s, Ramp* r) {
  size_t arrow = s.find("->");
  if (arrow == std::string::npos) {
    if (!Number(s, &r->from)) return false;
    r->to = r->from;
    return true;
  }
  return Number(s.substr(0, arrow), &r->from) && Number(s.substr(arrow + 2), &r->to);
}

bool VoiceOption(const std::string& key, const std::string& value, Voice* v) {
  double x = 0;
  if (key == "freq") return ParseRamp(value, &v->freq);
  if (key == "lowpass") return ParseRamp(value, &v->lowpass);
  if (key == "highpass") return ParseRamp(value, &v->highpass);
  // The comparison is stored and tested at once: "exp" sets the flag, "lin" clears it and is
  // accepted, and other values are refused.
  if (key == "sweep") return (v->expSweep = value == "exp") || value == "lin";
  if (key == "vibrato") {
    // "6:0.02" swings the frequency 6 times a second by up to 2 percent either way.
    size_t c = value.find(':');
    return c != std::string::npos && Number(value.substr(0, c), &v->vibratoRate) &&
           Number(value.substr(c + 1), &v->vibratoDepth);
  }
  // The remaining keys take one number. A negative start fails its branch and ends in the last
  // else, refused like an unknown key. The clamp keeps crush at 1 or more because AddVoice takes a
  // modulo by it.
  if (!Number(value, &x)) return false;
  if (key == "amp")
    v->amp = x;
  else if (key == "start" && x >= 0)
    v->start = x;
  else if (key == "len")
    v->length = x;
  else if (key == "attack")
    v->attack = x;
  else if (key == "decay")
    v->decay = x;
  else if (key == "release")
    v->release = x;
  else if (key == "duty")
    v->duty = x;
  else if (key == "crush")
    v->crush = static_cast<int>(std::clamp(x, 1.0, kMaxCrush));
  else
    return false;
  return true;
}

// Filter memory for one voice; AddVoice makes a new one each time. Low and High keep separate
// state, so one sample can pass through both.
class OnePole {
public:
  double Low(double x, double cutoff, double rate) {
    if (cutoff <= 0) return x;
    // The share of the way low_ moves toward the input per sample: a cutoff of 1000 at a rate of
    // 44100 gives about 0.13.
    double a = 1 - std::exp(-2 * M_PI * cutoff / rate);
    low_ += a * (x - low_);
    return low_;
  }
  double High(double x, double cutoff, double rate) {
    if (cutoff <= 0) return x;
    double a = 1 - std::exp(-2 * M_PI * cutoff / rate);
    high_ += a * (x - high_);
    return x - high_;
  }

private:
  double low_ = 0, high_ = 0;
};

double Oscillator(const std::string& wave, double phase, double duty, uint32_t* noise) {
  // phase counts whole cycles, and only its fraction matters. A wave name other than the four
  // tested below produces noise.
  double p = phase - std::floor(phase);
  if (wave == "sine") return std::sin(2 * M_PI * p);
  if (wave == "square") return p < duty ? 1 : -1;
  if (wave == "saw") return 2 * p - 1;
  if (wave == "triangle") return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
  *noise = *noise * 1664525u + 1013904223u;
  // The upper 24 bits divided by 2^23 lie from 0 to just under 2, so the result runs from -1 to
  // just under 1.
  return (*noise >> 8) / static_cast<double>(1 << 23) - 1;
}

void AddVoice(const Recipe& r, const Voice& v, uint32_t seed, std::vector<double>* mix) {
  // A negative length means up to the end of the recipe: in a 2 second recipe a voice starting at
  // 0.5 gets 1.5 seconds.
  double len = v.length < 0 ? r.length - v.start : v.length;
  // A voice outside the recipe's length adds nothing; one longer than it is cut at the end anyway,
  // so its count never needs to pass the recipe's own.
  if (!(v.start >= 0) || v.start >= r.length || !(len > 0)) return;
  size_t first = static_cast<size_t>(v.start * r.rate);
  size_t count = static_cast<size_t>(std::min(len, r.length) * r.rate);
  OnePole filter;
  uint32_t noise = seed;
  double phase = 0, held = 0;
  // The second test cuts a voice at the end of the mix: with length 1, rate 8000, start 0.5 and
  // len 1, count is 8000 but only 4000 samples are added, and its ramps stop about halfway.
  for (size_t i = 0; i < count && first + i < mix->size(); ++i) {
    double t = i / static_cast<double>(r.rate), u = count > 1 ? i / static_cast<double>(count - 1) : 0;
    double f = v.freq.At(u, v.expSweep);
    if (v.vibratoDepth > 0) f *= 1 + v.vibratoDepth * std::sin(2 * M_PI * v.vibratoRate * t);
    // The phase is summed up instead of computed as f * t, so a changing frequency bends the wave
    // without jumps.
    phase += f / r.rate;
    // The oscillator is read only every crush samples and its value held in between; a crush of 4
    // at rate 8000 leaves 2000 new values a second. Sample 0 always sets held.
    if (i % static_cast<size_t>(v.crush) == 0) held = Oscillator(v.wave, phase, v.duty, &noise);
    double s = filter.Low(held, v.lowpass.At(u, true), r.rate);
    s = filter.High(s, v.highpass.At(u, true), r.rate);
    double env = v.attack > 0 ? std::min(1.0, t / v.attack) : 1.0;
    if (v.decay > 0) env *= std::exp(-t / v.decay);
    double left = len - t;
    if (v.release > 0 && left < v.release) env *= std::max(0.0, left / v.release);
    (*mix)[first + i] += s * env * v.amp;
  }
}

}  // namespace

// Halfway from 800 to 200 the exponential form gives 400 and the linear one 500. An end at or
// below 0 has no usable ratio, so such a ramp is linear even when exponential is asked for.
double Ramp::At(double t, bool exponential) const {
  if (from == to) return from;
  if (exponential && from > 0 && to > 0) return from * std::pow(to / from, t);
  return from + (to - from) * t;
}

bool ParseRecipe(const std::string& text, Recipe* recipe, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  Recipe r;
  while (std::getline(in, line)) {
    // Blank and comment lines are counted too, so the numbers in errors match the text. r is
    // copied to the caller only after the last check.
    ++n;
    std::istringstream words(line);
    std::string head;
    if (!(words >> head) || head[0] == '#') continue;
    auto fail = [&](const std::string& why) {
      *error = "line " + std::to_string(n) + ": " + why;
      return false;
    };
    double x = 0;
    std::string a;
    if (head == "length" || head == "rate" || head == "bits" || head == "peak") {
      if (!(words >> a) || !Number(a, &x) || x <= 0) return fail(head + " needs a positive number");
      if (head == "length" && x > kMaxSeconds) return fail("length must be at most 60 seconds");
      if (head == "rate" && (x < 1 || x > kMaxRate)) return fail("rate must be 1-192000");
      if (head == "length")
        r.length = x;
      else if (head == "rate")
        r.rate = static_cast<uint32_t>(x);
      else if (head == "peak")
        r.peak = x;
      else if (x == 8 || x == 16)
        r.bits = static_cast<uint16_t>(x);
      else
        return fail("bits must be 8 or 16");
    } else if (head == "voice" || head == "echo") {
      Voice v;
      if (head == "voice" && !(words >> v.wave)) return fail("voice needs a wave");
      for (std::string opt; words >> opt;) {
        size_t eq = opt.find('=');
        if (eq == std::string::npos) return fail("\"" + opt + "\" needs key=value");
        std::string key = opt.substr(0, eq), value = opt.substr(eq + 1);
        bool ok = head == "voice"     ? VoiceOption(key, value, &v)
                  : key == "delay"    ? Number(value, &r.echoDelay)
                  : key == "feedback" ? Number(value, &r.echoFeedback)
                                      : false;
        if (!ok) return fail("bad option \"" + opt + "\"");
      }
      if (head == "voice") r.voices.push_back(v);
    } else {
      return fail("unknown line \"" + head + "\"");
    }
  }
  if (r.voices.empty()) {
    *error = "the recipe has no voice";
    return false;
  }
  *recipe = r;
  return true;
}

std::vector<float> Render(const Recipe& r, uint32_t seed) {
  std::vector<double> mix(static_cast<size_t>(r.length * r.rate), 0.0);
  // Each voice gets its own seed, so two noise voices do not repeat the same samples.
  for (size_t i = 0; i < r.voices.size(); ++i) AddVoice(r, r.voices[i], seed + 7919u * static_cast<uint32_t>(i), &mix);
  // A delay outside the recipe's length turns the echo off. The loop runs forward in place, so the
  // sample read already contains earlier echoes: with feedback 0.5 the repeats come at 0.5, 0.25
  // and so on.
  size_t delay = r.echoDelay > 0 && r.echoDelay < r.length ? static_cast<size_t>(r.echoDelay * r.rate) : 0;
  if (delay > 0)
    for (size_t i = delay; i < mix.size(); ++i) mix[i] += r.echoFeedback * mix[i - delay];
  // The small start value keeps silence from dividing by zero. Since the loudest sample is scaled
  // to r.peak, the amp values mainly set the balance between voices.
  double peak = 1e-9;
  for (double s : mix) peak = std::max(peak, std::abs(s));
  std::vector<float> out(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<float>(mix[i] / peak * r.peak);
  return out;
}

Wav RenderWav(const Recipe& r, uint32_t seed) {
  Wav w;
  w.sampleRate = r.rate;
  w.bitsPerSample = r.bits;
  w.data = ToPcm(Render(r, seed), r.bits);
  return w;
}

}  // namespace sound
