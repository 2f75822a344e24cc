/*
 * Plays voices through OpenAL, either on the sound device or on a loopback device whose mix is
 * read with Render. Each voice gets its own source, found by a handle, and voices of the same clip
 * share one buffer, uploaded on first use. Methods that touch sources, buffers or the listener
 * make this object's context current first, since another instance may have switched it. Start
 * fails softly with handle 0, and Update and Stop ignore handles they do not know. EndUpdate frees
 * the buffers of clips that have gone.
 */
#include "platform/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

// OpenAL is right-handed with -Z ahead; the world is left-handed with +Z ahead.
void ToAl(Vec3 v, ALfloat out[3]) {
  // Negating one axis switches handedness, for positions and directions alike: (1, 2, 3) becomes
  // (1, 2, -3).
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

// While it lives, the process's stderr goes to /dev/null. On a machine without sound the
// library and the ALSA library below it print a dozen lines of their own while probing;
// the audio system logs one line of ours instead. A user who asked for the library's log
// (ALSOFT_LOGLEVEL) still gets it.
class QuietStderr {
 public:
  QuietStderr() {
    if (const char* level = std::getenv("ALSOFT_LOGLEVEL"); level && *level) return;
    // Text already buffered must reach the real stderr before the descriptor is redirected.
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    // Keeps a duplicate of the real stderr to restore later; close-on-exec stops child programs
    // from inheriting it.
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0 && ::dup2(null, STDERR_FILENO) < 0) {
      ::close(saved_);
      // -1 tells the destructor that there is nothing to restore.
      saved_ = -1;
    }
    ::close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    // Flushed while stderr still points at /dev/null, so what was buffered meanwhile is dropped
    // and does not appear after the restore.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  // A copy would restore and close the same saved descriptor a second time.
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

// Takes over the device and the context; the destructor releases both. The listener starts muted
// until SetListener reports one present.
OpenAlAudioBackend::OpenAlAudioBackend(ALCdevice* device, ALCcontext* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback) {
  MakeCurrent();
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  SetListener(false, Vec3(0.f), kForward, kUp);
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenDevice(std::string* error) {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  {
    // Spans both calls, as creating the context may print too; stderr is back before any error is
    // reported.
    const QuietStderr quiet;
    device = alcOpenDevice(nullptr);
    if (device) context = alcCreateContext(device, nullptr);
  }
  if (!device) {
    if (error) *error = "no sound device opens";
    return nullptr;
  }
  if (!context) {
    // No backend object owns the device yet, so it has to be closed here.
    alcCloseDevice(device);
    if (error) *error = "the sound device refuses a context";
    return nullptr;
  }
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context, false));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int sampleRate, std::string* error) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    if (error) *error = "OpenAL has no loopback device";
    return nullptr;
  }
  // Extension functions are looked up at run time, and the lookup can yield null.
  auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  ALCdevice* device = openLoopback ? openLoopback(nullptr) : nullptr;
  if (!device) {
    if (error) *error = "the loopback device does not open";
    return nullptr;
  }
  // Key and value pairs ended by 0. The format must match what Render reads: interleaved stereo
  // floats.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                          ALC_FREQUENCY, sampleRate, 0};
  ALCcontext* context = alcCreateContext(device, attrs);
  if (!context) {
    alcCloseDevice(device);
    if (error) *error = "the loopback device refuses float stereo";
    return nullptr;
  }
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context, true));
}

// Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a source.
// The context is released before it is destroyed, and the device is closed last, once it has no
// context.
OpenAlAudioBackend::~OpenAlAudioBackend() {
  MakeCurrent();
  for (auto& [h, s] : sources_) {
    alSourceStop(s);
    alDeleteSources(1, &s);
  }
  for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b.id);
  if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

// Several worlds may each hold a device; the current context is process-wide.
void OpenAlAudioBackend::MakeCurrent() const {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// Returns the clip's buffer, converting its samples to 16-bit mono on first use, or 0 when OpenAL
// fails; a failure is not cached, so the next Start tries again. A sample of 0.5 becomes 16384
// (16383.5 rounded).
unsigned OpenAlAudioBackend::BufferFor(const std::shared_ptr<const SoundClip>& clip) {
  if (auto it = buffers_.find(clip->Id()); it != buffers_.end()) return it->second.id;
  std::vector<ALshort> pcm(clip->Samples().size());
  std::transform(clip->Samples().begin(), clip->Samples().end(), pcm.begin(),
                 [](float s) { return static_cast<ALshort>(std::lround(s * 32767.f)); });
  ALuint id = 0;
  // Reading the error clears it, so the check below reports only on the call in between.
  alGetError();
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR) return 0;
  alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)),
               clip->SampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    return 0;
  }
  // The stored clip reference does not keep the clip alive, which lets EndUpdate notice when it
  // has expired.
  buffers_[clip->Id()] = {clip, id};
  return id;
}

void OpenAlAudioBackend::Apply(unsigned s, const VoiceParams& p) {
  ALfloat pos[3];
  ToAl(p.position, pos);
  alSourcefv(s, AL_POSITION, pos);
  alSourcef(s, AL_GAIN, std::clamp(p.gain, 0.f, 1.f));
  alSourcef(s, AL_PITCH, std::clamp(p.pitch, 0.01f, 10.f));
  alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  // Full volume within 1 unit, then falling with distance: with OpenAL's default roll-off, a
  // source 4 units away plays at a quarter of its gain. Beyond the maximum distance it gets no
  // quieter, and that maximum is kept from dropping below the reference distance.
  alSourcef(s, AL_REFERENCE_DISTANCE, 1.f);
  alSourcef(s, AL_MAX_DISTANCE, std::max(p.maxDistance, 1.f));
}

uint32_t OpenAlAudioBackend::Start(const std::shared_ptr<const SoundClip>& clip, const VoiceParams& p,
                                   double offsetSeconds) {
  if (!clip || clip->Samples().empty()) return 0;
  MakeCurrent();
  const ALuint buffer = BufferFor(clip);
  if (!buffer) return 0;
  ALuint s = 0;
  alGetError();
  alGenSources(1, &s);
  if (alGetError() != AL_NO_ERROR) return 0;  // every hardware voice is busy
  alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
  Apply(s, p);
  // Set before playing, so the voice starts at the offset and not at the beginning.
  if (offsetSeconds > 0.0) alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(offsetSeconds));
  alSourcePlay(s);
  // Handles come from a counter and not from the source name, which OpenAL may reuse after
  // deletion; an old handle therefore does not reach a newer voice.
  const uint32_t h = ++next_;
  sources_[h] = s;
  return h;
}

void OpenAlAudioBackend::Update(uint32_t voice, const VoiceParams& p) {
  auto it = sources_.find(voice);
  if (it == sources_.end()) return;
  MakeCurrent();
  Apply(it->second, p);
}

void OpenAlAudioBackend::Stop(uint32_t voice) {
  auto it = sources_.find(voice);
  if (it == sources_.end()) return;
  MakeCurrent();
  alSourceStop(it->second);
  alDeleteSources(1, &it->second);
  sources_.erase(it);
}

void OpenAlAudioBackend::SetListener(bool present, Vec3 position, Vec3 forward, Vec3 up) {
  MakeCurrent();
  ALfloat pos[3], orient[6];
  ToAl(position, pos);
  // OpenAL takes the orientation as six floats, the forward vector followed by the up vector.
  ToAl(forward, orient);
  ToAl(up, orient + 3);
  alListenerfv(AL_POSITION, pos);
  alListenerfv(AL_ORIENTATION, orient);
  // Without a listener the output is muted, but the sources keep playing and are heard in step
  // once one appears.
  alListenerf(AL_GAIN, present ? 1.f : 0.f);
}

void OpenAlAudioBackend::EndUpdate() {
  // Buffers of clips nobody holds any more; voices hold their clip, so none is in use.
  MakeCurrent();
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.id);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<float> OpenAlAudioBackend::Render(int frames) {
  if (!loopback_ || frames <= 0) return {};
  MakeCurrent();
  static auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!render) return {};
  // Two floats per frame: 441 frames give 882 values, while the render call below counts in
  // frames.
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  render(device_, out.data(), frames);
  return out;
}

}  // namespace platform
