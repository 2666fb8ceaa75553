/*
 * Loads the plug-in's shared library with dlopen, takes descriptor 0 from lv2_descriptor and
 * instantiates it with a URI map (unless the caller declines it) and, when asked, a
 * max-block-length option. Control port values start from the lv2:default values read out of the
 * bundle's description file. A caller connects ports through connectAll or connect before running,
 * and process reconnects the audio ports at each slice's offset. save and restore go through the
 * plug-in's state interface, with Store and Retrieve keeping properties in a vector of
 * StoredProperty. The destructor cleans up the instance before the library is closed.
 */
#include "Lv2Host.h"

#include <dlfcn.h>
#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lv2test {

// The map feature carries this as its handle, so the UridMap must stay at its address for as long
// as the plug-in can call the map.
UridMap::UridMap() : mMap{this, Map}, mFeature{LV2_URID__map, &mMap} {}

// URIDs are the list index plus one, so 0 is never handed out: the first new URI gets 1, the next
// new one 2, and asking for the first again returns 1.
LV2_URID UridMap::map(const char* uri) {
  for (std::size_t i = 0; i < mUris.size(); ++i) {
    if (mUris[i] == uri) return static_cast<LV2_URID>(i + 1);
  }
  mUris.emplace_back(uri);
  return static_cast<LV2_URID>(mUris.size());
}

// Static trampoline, because the C callback only gets the handle that the constructor set to this.
LV2_URID UridMap::Map(LV2_URID_Map_Handle handle, const char* uri) {
  return static_cast<UridMap*>(handle)->map(uri);
}

namespace {

// Each port's lv2:default in the description as the bundle writes it (one property a line, a
// port's index before its default); 0 for a port without one.
std::vector<float> describedDefaults() {
  std::vector<float> defaults(kNumPorts, 0.0f);
  std::ifstream description(TUNDRAX_LV2_BUNDLE "/Tundrax.ttl");
  if (!description) throw std::runtime_error("no Tundrax.ttl in " TUNDRAX_LV2_BUNDLE);
  std::string line;
  // Starting at kNumPorts means a default met before any lv2:index line, or under an index out of
  // range, is dropped; after a line "lv2:index 5", a line "lv2:default 2.0" sets defaults[5] to 2.
  std::size_t index = kNumPorts;
  while (std::getline(description, line)) {
    std::istringstream words(line);
    std::string property;
    words >> property;
    if (property == "lv2:index") words >> index;
    if (property == "lv2:default" && index < kNumPorts) words >> defaults[index];
  }
  return defaults;
}

struct OptionsFeature {
  LV2_Options_Option options[2];
  LV2_Feature feature;
};

}  // namespace

Lv2Plugin::Lv2Plugin(double rate, std::optional<int32_t> maxBlockLength, bool withMap)
    : mControls(describedDefaults()) {
  // RTLD_NOW makes an unresolved symbol fail here rather than during a later call, and RTLD_LOCAL
  // keeps the library's symbols out of the global namespace.
  mLibrary = dlopen(TUNDRAX_LV2_BINARY, RTLD_NOW | RTLD_LOCAL);
  if (!mLibrary) throw std::runtime_error(dlerror());
  auto entry = reinterpret_cast<LV2_Descriptor_Function>(dlsym(mLibrary, "lv2_descriptor"));
  if (!entry || !(mDescriptor = entry(0))) throw std::runtime_error("no lv2_descriptor");

  // Value-initialised, so options[1] stays all zero and ends the options list; both arrays are
  // locals that exist only while instantiate runs, while mMaxBlock is a member so the value
  // pointer outlives it.
  OptionsFeature options{};
  std::vector<const LV2_Feature*> features;
  if (withMap) features.push_back(mUrids.feature());
  if (maxBlockLength) {
    mMaxBlock = *maxBlockLength;
    options.options[0] = {LV2_OPTIONS_INSTANCE,
                          0,
                          mUrids.map(LV2_BUF_SIZE__maxBlockLength),
                          sizeof(int32_t),
                          mUrids.map(LV2_ATOM__Int),
                          &mMaxBlock};
    options.feature = {LV2_OPTIONS__options, options.options};
    features.push_back(&options.feature);
  }
  // LV2 feature lists end with a null pointer.
  features.push_back(nullptr);
  mHandle = mDescriptor->instantiate(mDescriptor, rate, TUNDRAX_LV2_BUNDLE, features.data());
  if (!mHandle) throw std::runtime_error("instantiate failed");
}

// cleanup runs first because its code lives in the library that dlclose unloads.
Lv2Plugin::~Lv2Plugin() {
  if (mHandle) mDescriptor->cleanup(mHandle);
  if (mLibrary) dlclose(mLibrary);
}

// Control ports from kFirstParamPort up to and including both meters point into mControls, so
// whatever the plug-in writes to a meter shows up through control().
void Lv2Plugin::connectAll() {
  connect(0, inL.data());
  connect(1, inR.data());
  connect(2, outL.data());
  connect(3, outR.data());
  for (uint32_t port = kFirstParamPort; port < kNumPorts; ++port) connect(port, &mControls[port]);
}

// Output is sized to the input and zeroed; each slice reconnects the audio ports at its offset, so
// 1000 frames in cycles of 512 run as 512 and then 488, and an empty input runs nothing.
void Lv2Plugin::process(uint32_t cycle) {
  const std::size_t total = inL.size();
  outL.assign(total, 0.0f);
  outR.assign(total, 0.0f);
  for (std::size_t done = 0; done < total; done += cycle) {
    const auto n = static_cast<uint32_t>(std::min<std::size_t>(cycle, total - done));
    connect(0, inL.data() + done);
    connect(1, inR.data() + done);
    connect(2, outL.data() + done);
    connect(3, outR.data() + done);
    run(n);
  }
}

const LV2_State_Interface* Lv2Plugin::stateInterface() const {
  return static_cast<const LV2_State_Interface*>(mDescriptor->extension_data(LV2_STATE__interface));
}

namespace {

// The bytes are copied, so the plug-in's buffer may go away once the call returns.
LV2_State_Status Store(LV2_State_Handle handle, uint32_t key, const void* value, size_t size,
                       uint32_t type, uint32_t flags) {
  auto* out = static_cast<std::vector<StoredProperty>*>(handle);
  const auto* bytes = static_cast<const uint8_t*>(value);
  out->push_back({key, std::vector<uint8_t>(bytes, bytes + size), type, flags});
  return LV2_STATE_SUCCESS;
}

// The first property with a matching key wins; the returned pointer stays valid while the vector
// is left unchanged, and nullptr reports a missing key.
const void* Retrieve(LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type,
                     uint32_t* flags) {
  const auto* properties = static_cast<const std::vector<StoredProperty>*>(handle);
  for (const StoredProperty& p : *properties) {
    if (p.key != key) continue;
    *size = p.value.size();
    *type = p.type;
    *flags = p.flags;
    return p.value.data();
  }
  return nullptr;
}

}  // namespace

LV2_State_Status Lv2Plugin::save(std::vector<StoredProperty>* out) {
  return stateInterface()->save(mHandle, Store, out, LV2_STATE_IS_POD, nullptr);
}

LV2_State_Status Lv2Plugin::restore(const std::vector<StoredProperty>& properties) {
  // The handle parameter is a non-const void pointer; Retrieve only reads through it.
  return stateInterface()->restore(
      mHandle, Retrieve, const_cast<std::vector<StoredProperty>*>(&properties), 0, nullptr);
}

std::vector<uint8_t> Lv2Plugin::programChunk() {
  std::vector<StoredProperty> properties;
  // Anything other than exactly one stored property counts as failure here.
  if (save(&properties) != LV2_STATE_SUCCESS || properties.size() != 1) return {};
  return properties[0].value;
}

// Mapped through the same table the plug-in received, so the number matches the key it uses.
uint32_t Lv2Plugin::stateKey() { return mUrids.map("urn:orvalline:tundrax#program"); }
uint32_t Lv2Plugin::chunkType() { return mUrids.map(LV2_ATOM__Chunk); }

double chunkValue(const std::vector<uint8_t>& chunk, uint32_t idx) {
  double value = 0.0;
  // Each parameter is a double in host byte order after the 8-byte header, so idx 13 reads bytes
  // 112 to 119.
  std::memcpy(&value, chunk.data() + 8 + 8 * idx, sizeof value);
  return value;
}

}  // namespace lv2test
