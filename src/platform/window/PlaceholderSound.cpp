/*
 * Gives each clip a mono float buffer at the requested rate. LoadClip tries the clip's file
 * through DecodeFile and falls back to Synthesize when there is no file or it does not decode.
 * Synthesize hashes the clip's name and lets the kind choose a generator; bits of the hash then
 * set pitch, rhythm and tone colour. The same name, kind, length and rate therefore give the same
 * samples, with no state kept between calls.
 */
#include "platform/window/PlaceholderSound.h"

#include <SDL.h>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Hash.h"
#include "platform/core/Log.h"

namespace zarn::window {

namespace {
constexpr double kTau = 2 * std::numbers::pi;

// A small deterministic generator, so a clip sounds the same every run.
struct Noise {
  // Must not be zero, since the shifts and xors would then yield zero forever; the callers seed
  // with h | 1.
  std::uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

std::size_t Frames(double seconds, int rate) {
  // At least 10 ms, so a clip of zero or negative length still gets samples.
  return static_cast<std::size_t>(std::max(seconds, 0.01) * rate);
}

// Short attack, exponential fall.
float Envelope(double t, double length) {
  const double attack = std::min(0.005, length * 0.1);
  if (t < attack) return static_cast<float>(t / attack);
  // Falls to e^-4, about 0.018, at the end, so stopping there makes no loud click. The max keeps
  // the divisor above zero.
  return static_cast<float>(std::exp(-4.0 * (t - attack) / std::max(length - attack, 1e-3)));
}

void Effect(std::uint32_t h, double length, int rate, std::vector<float>& out) {
  length = std::clamp(length, 0.08, 1.2);
  out.resize(Frames(length, rate));
  Noise n{h | 1u};
  if (h & 1u) {  // a tone gliding from one pitch to another
    // Five bits pick 0 to 31 semitones above 220 Hz; 12 gives 440 Hz.
    const double f0 = 220.0 * std::pow(2.0, (h >> 1 & 31u) / 12.0);
    const double f1 = f0 * ((h >> 6 & 1u) ? 0.5 : 1.5);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / rate;
      // The phase is summed step by step because the frequency changes; sin(f(t) * t) would glide
      // twice as far as intended.
      phase += kTau * (f0 + (f1 - f0) * t / length) / rate;
      out[i] = 0.5f * Envelope(t, length) *
               static_cast<float>(std::sin(phase) + 0.3 * std::sin(2 * phase));
    }
  } else {  // a burst of noise, brighter or darker
    // Four bits give the low-pass filter a share between 0.05 and 0.95; the larger it is, the more
    // treble passes.
    const float keep = 0.05f + 0.9f * static_cast<float>(h >> 8 & 15u) / 15.0f;
    float low = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
      low += keep * (n.Next() - low);
      // Dividing by the root of keep lifts the darker bursts, which the filter leaves quieter.
      out[i] = 0.6f * Envelope(static_cast<double>(i) / rate, length) * low / std::sqrt(keep);
    }
  }
}

void Voice(std::uint32_t h, double length, int rate, std::vector<float>& out) {
  length = std::clamp(length, 0.3, 6.0);
  out.resize(Frames(length, rate));
  // Pitch lies between 110 and 173 Hz, and a syllable lasts 0.18 to 0.285 s.
  const double pitch = 110.0 + (h & 63u);
  const double syllable = 0.18 + (h >> 6 & 7u) * 0.015;
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const auto k = static_cast<std::uint32_t>(t / syllable);
    const double local = std::fmod(t, syllable) / syllable;
    // Each syllable reads three hash bits from its own position, giving 500 to 1550 Hz in steps of
    // 150. The pattern repeats after 24 syllables, which keeps the shift within the 32-bit hash.
    const double formant = 500.0 + ((h >> (k % 24u)) & 7u) * 150.0;
    phase += kTau * pitch * (1.0 + 0.05 * std::sin(kTau * t * 0.7)) / rate;
    // Zero at both ends of a syllable, so the jump to the next formant falls in silence.
    const double env = std::sin(std::numbers::pi * local);
    out[i] = static_cast<float>(0.25 * env * env *
                                (std::sin(phase) * std::sin(phase * formant / pitch)));
  }
}

// Frequencies rounded to whole cycles per loop, so the loop has no seam.
double Cycles(double f, double loop) {
  // For a loop of 8 s, 55.3 Hz makes 442.4 cycles; rounded to 442 it becomes 55.25 Hz.
  return std::round(f * loop) / loop;
}

void Pad(std::uint32_t h, int rate, std::vector<float>& out) {
  const double loop = kPadLoopSeconds;
  out.resize(Frames(loop, rate));
  const double root = 55.0 * std::pow(2.0, (h % 12u) / 12.0);
  // Root, fifth, octave and the third above that octave, minor when bit 4 is set and major
  // otherwise.
  const double ratios[] = {1.0, 1.5, 2.0, 2.0 * std::pow(2.0, ((h >> 4 & 1u) ? 3 : 4) / 12.0)};
  double freq[4];
  for (int k = 0; k < 4; ++k) freq[k] = Cycles(root * ratios[k], loop);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double v = 0;
    for (int k = 0; k < 4; ++k) {
      // Each partial swells on its own slow cycle (whole cycles per loop).
      const double swell = 0.6 + 0.4 * std::sin(kTau * (k + 1) * t / loop + k);
      v += swell * std::sin(kTau * freq[k] * t) / (k + 1);
    }
    // The weights 1, 1/2, 1/3 and 1/4 add up to about 2.08, so the peak stays below 0.38.
    out[i] = static_cast<float>(0.18 * v);
  }
}

void Ambient(std::uint32_t h, double length, int rate, std::vector<float>& out) {
  length = std::clamp(length, 2.0, kPadLoopSeconds);
  out.resize(Frames(length, rate));
  Noise n{h | 1u};
  float low = 0, lower = 0;
  for (float& s : out) {
    // Two low-pass steps in a row leave a deep rumble, and the gain of 2.5 makes up some of the
    // lost level.
    low += 0.02f * (n.Next() - low);
    lower += 0.01f * (low - lower);
    s = 2.5f * lower;
  }
  // Cross-fade the tail into the head so the loop joins smoothly.
  const std::size_t fade =
      std::min<std::size_t>(out.size() / 4, static_cast<std::size_t>(rate / 2));
  for (std::size_t i = 0; i < fade; ++i) {
    const float a = static_cast<float>(i) / static_cast<float>(fade);
    // At i = 0 this is purely the first tail sample, the one that followed the sample the loop
    // will now end on, so playback wraps without a jump.
    out[i] = out[i] * a + out[out.size() - fade + i] * (1 - a);
  }
  // The tail now lives in the head and must go, which shortens the result: 2 s becomes 1.5 s.
  out.resize(out.size() - fade);
}

void Resample(const std::vector<float>& in, int from, int to, std::vector<float>& out) {
  if (from == to || from <= 0) {
    out = in;
    return;
  }
  // Input samples per output sample: 22050 to 44100 gives 0.5, so output 1 lies halfway between
  // inputs 0 and 1.
  const double step = static_cast<double>(from) / to;
  out.resize(static_cast<std::size_t>(static_cast<double>(in.size()) / step));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double p = static_cast<double>(i) * step;
    const auto k = static_cast<std::size_t>(p);
    const float f = static_cast<float>(p - static_cast<double>(k));
    // Past the end the last sample is held. An empty input gives an empty output, so size() - 1 is
    // not reached then.
    const float a = in[std::min(k, in.size() - 1)], b = in[std::min(k + 1, in.size() - 1)];
    out[i] = a + (b - a) * f;
  }
}

bool DecodeWav(const std::filesystem::path& file, int rate, SampleBuffer& out, std::string* error) {
  SDL_AudioSpec wavFormat;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &wavFormat, &buf, &len)) {
    if (error) *error = SDL_GetError();
    return false;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 1,
                        rate) < 0) {
    SDL_FreeWAV(buf);
    if (error) *error = SDL_GetError();
    return false;
  }
  // SDL converts in place and the data can grow on the way, so the buffer is len_mult times the
  // file's data.
  std::vector<Uint8> work(static_cast<std::size_t>(len) *
                          static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::copy(buf, buf + len, work.begin());
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // If the file already has the wanted format no conversion runs and len_cvt is not filled in, so
  // the original length counts.
  const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
  const auto* f = reinterpret_cast<const float*>(work.data());
  out.mono.assign(f, f + bytes / static_cast<int>(sizeof(float)));
  out.rate = rate;
  return true;
}

bool DecodeOgg(const std::filesystem::path& file, int rate, SampleBuffer& out, std::string* error) {
  int channels = 0, fileRate = 0;
  short* pcm = nullptr;
  const int frames = stb_vorbis_decode_filename(file.string().c_str(), &channels, &fileRate, &pcm);
  if (frames <= 0 || channels <= 0) {
    if (error) *error = "not an Ogg Vorbis file";
    return false;
  }
  std::vector<float> mono(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    int sum = 0;
    for (int c = 0; c < channels; ++c) sum += pcm[i * channels + c];
    // Averages the channels and scales 16-bit samples to -1..1: a stereo pair of 16384 and 0 gives
    // 0.25.
    mono[static_cast<std::size_t>(i)] =
        static_cast<float>(sum) / (32768.0f * static_cast<float>(channels));
  }
  // The decoder allocated the samples with malloc, so they are released with free.
  std::free(pcm);
  Resample(mono, fileRate, rate, out.mono);
  out.rate = rate;
  return true;
}
}  // namespace

SampleBuffer Synthesize(const AudioClip& clip, int rate) {
  SampleBuffer b;
  b.rate = rate;
  const std::uint32_t h = fnv::Hash32(clip.name);
  if (clip.kind == "music")
    Pad(h, rate, b.mono);
  else if (clip.kind == "ambient")
    Ambient(h, clip.length, rate, b.mono);
  else if (clip.kind == "voice")
    Voice(h, clip.length, rate, b.mono);
  else
    Effect(h, clip.length, rate, b.mono);
  return b;
}

bool DecodeFile(const std::filesystem::path& file, int rate, SampleBuffer& out,
                std::string* error) {
  std::string ext = file.extension().string();
  // Lower-cased so that ".OGG" matches too; the unsigned char parameter keeps bytes above 127 from
  // reaching tolower as negative values.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  out.generated = false;
  // Every extension other than .ogg goes to the WAV loader, which reports an error for data it
  // cannot read.
  const bool ok =
      ext == ".ogg" ? DecodeOgg(file, rate, out, error) : DecodeWav(file, rate, out, error);
  // A file that decodes to no samples counts as a failure, so LoadClip uses the placeholder; the
  // error text can be empty in that case.
  return ok && !out.mono.empty();
}

SampleBuffer LoadClip(const AudioClip& clip, const std::filesystem::path& contentDir, int rate) {
  if (!clip.file.empty()) {
    const std::filesystem::path file = std::filesystem::path(clip.file).is_absolute()
                                           ? std::filesystem::path(clip.file)
                                           : contentDir / clip.file;
    // A missing file goes to the placeholder without a warning; only one that exists but does not
    // decode is logged.
    if (std::filesystem::exists(file)) {
      SampleBuffer b;
      std::string error;
      if (DecodeFile(file, rate, b, &error)) return b;
      log::Warn("clip " + clip.name + ": cannot play " + file.string() + " (" + error +
                "), using its placeholder");
    }
  }
  return Synthesize(clip, rate);
}

}  // namespace zarn::window
