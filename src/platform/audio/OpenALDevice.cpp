/*
 * Turns voice requests into OpenAL calls. Start finds or uploads the clip's buffer, takes a source
 * from the idle pool or makes one, and returns an id that Update and Stop look up in the voices
 * map. Stop puts the source back in the pool, while buffers stay until the destructor. A voice
 * that has played to its end still holds its source, so the caller has to Stop it. AL calls act on
 * the current context, which Open sets and the destructor clears.
 */
#include "platform/audio/OpenALDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace prowl {

struct OpenALDevice::State {
  struct Buffer {
    std::shared_ptr<const AudioClip> clip;  // kept so the address stays this clip's
    ALuint id = 0;
  };
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::string name;
  std::unordered_map<const AudioClip*, Buffer> buffers;
  std::unordered_map<VoiceId, ALuint> voices;
  std::vector<ALuint> idleSources;
  int createdSources = 0;
  VoiceId nextVoice = 1;

  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
  bool TakeSource(ALuint& source);
};

namespace {

// OpenAL refuses a negative gain and a pitch that is not above zero, so both are clamped before
// the calls.
void Apply(ALuint source, const VoiceParams& params) {
  alSourcef(source, AL_GAIN, std::max(0.0f, params.gain));
  alSourcef(source, AL_PITCH, std::max(0.01f, params.pitch));
  // OpenAL looks down -z; our listener frame looks down +z.
  alSource3f(source, AL_POSITION, params.direction.x, params.direction.y, -params.direction.z);
  alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
}

}  // namespace

ALuint OpenALDevice::State::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  auto found = buffers.find(clip.get());
  if (found != buffers.end()) return found->second.id;
  // Clamping keeps a sample beyond full scale from overflowing 16 bits: 1.5 becomes 32767, and
  // -1.0 becomes -32767.
  std::vector<int16_t> pcm(clip->samples.size());
  std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(), [](float sample) {
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
  });
  // OpenAL keeps the first error until it is read, so an old one is cleared here or it would be
  // blamed on this upload.
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    return 0;
  }
  buffers[clip.get()] = {clip, id};
  return id;
}

bool OpenALDevice::State::TakeSource(ALuint& source) {
  if (!idleSources.empty()) {
    source = idleSources.back();
    idleSources.pop_back();
    return true;
  }
  if (createdSources >= kMaxVoices) return false;
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return false;
  ++createdSources;
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  return true;
}

std::unique_ptr<OpenALDevice> OpenALDevice::Open(std::string& error) {
  auto state = std::make_unique<State>();
  state->device = alcOpenDevice(nullptr);
  if (!state->device) {
    error = "no sound output could be opened";
    return nullptr;
  }
  state->context = alcCreateContext(state->device, nullptr);
  // State has no destructor that frees the handles, so a failure releases them by hand, the
  // context before its device.
  if (!state->context || !alcMakeContextCurrent(state->context)) {
    error = "the sound output refused a context";
    if (state->context) alcDestroyContext(state->context);
    alcCloseDevice(state->device);
    return nullptr;
  }
  const ALCchar* name = alcGetString(state->device, ALC_DEVICE_SPECIFIER);
  state->name = std::string("OpenAL: ") + (name ? name : "default");
  alDistanceModel(AL_NONE);
  return std::unique_ptr<OpenALDevice>(new OpenALDevice(std::move(state)));
}

OpenALDevice::OpenALDevice(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Sources go before buffers, because OpenAL will not delete a buffer that a source still uses.
// Playing voices first join the idle list so that one loop deletes them all.
OpenALDevice::~OpenALDevice() {
  alcMakeContextCurrent(state_->context);
  for (const auto& [voice, source] : state_->voices) {
    alSourceStop(source);
    state_->idleSources.push_back(source);
  }
  for (ALuint source : state_->idleSources) {
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
  }
  for (const auto& [clip, buffer] : state_->buffers) alDeleteBuffers(1, &buffer.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(state_->context);
  alcCloseDevice(state_->device);
}

std::string OpenALDevice::Name() const { return state_->name; }

VoiceId OpenALDevice::Start(const std::shared_ptr<const AudioClip>& clip, double offset, const VoiceParams& params) {
  if (!clip || clip->samples.empty()) return 0;
  // The buffer comes first, so a failed upload takes no source out of the pool.
  const ALuint buffer = state_->BufferFor(clip);
  ALuint source = 0;
  if (buffer == 0 || !state_->TakeSource(source)) return 0;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  Apply(source, params);
  const double length = clip->Length();
  // An offset past the end wraps: 2.5 s into a 1 s clip starts at 0.5 s.
  alSourcef(source, AL_SEC_OFFSET, static_cast<float>(length > 0.0 ? std::fmod(std::max(0.0, offset), length) : 0.0));
  if (!params.paused) alSourcePlay(source);
  const VoiceId voice = state_->nextVoice++;
  // Id 0 means that no voice started, so the counter skips it when it wraps.
  if (state_->nextVoice == 0) state_->nextVoice = 1;
  state_->voices[voice] = source;
  return voice;
}

void OpenALDevice::Update(VoiceId voice, const VoiceParams& params) {
  auto found = state_->voices.find(voice);
  if (found == state_->voices.end()) return;
  const ALuint source = found->second;
  Apply(source, params);
  ALint playState = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &playState);
  // A source that reached its end is AL_STOPPED and matches neither branch, so it is not
  // restarted. AL_INITIAL is a voice that was started paused.
  if (params.paused && playState == AL_PLAYING) {
    alSourcePause(source);
  } else if (!params.paused && (playState == AL_PAUSED || playState == AL_INITIAL)) {
    alSourcePlay(source);
  }
}

void OpenALDevice::Stop(VoiceId voice) {
  auto found = state_->voices.find(voice);
  if (found == state_->voices.end()) return;
  alSourceStop(found->second);
  alSourcei(found->second, AL_BUFFER, 0);
  state_->idleSources.push_back(found->second);
  state_->voices.erase(found);
}

int OpenALDevice::ActiveVoices() const { return static_cast<int>(state_->voices.size()); }

}  // namespace prowl
