/*
 * Reads what an LV2 host offers. FeatureData finds a feature by URI in the host's null-terminated
 * list. The option readers map the key and type URIs through the host's URID map and take the
 * first instance option that matches in type and size and that their check accepts.
 */
#include "HostFeatures.h"

#include <cstdint>
#include <cstring>

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/parameters/parameters.h>

const void* FeatureData(const LV2_Feature* const* features, const char* uri) {
  // A null list is treated as empty, and entries without a URI are skipped.
  for (; features && *features; ++features) {
    if ((*features)->URI && std::strcmp((*features)->URI, uri) == 0) return (*features)->data;
  }
  return nullptr;
}

const LV2_URID_Map* UridMapOf(const LV2_Feature* const* features) {
  const auto* map = static_cast<const LV2_URID_Map*>(FeatureData(features, LV2_URID__map));
  // A map without its map function is treated as absent.
  return map && map->map ? map : nullptr;
}

namespace {

// The first instance option with this key and type whose value is a Value and passes accept.
template <typename Value, typename Accept>
std::optional<Value> InstanceOption(const LV2_Feature* const* features, const char* keyUri,
                                    const char* typeUri, Accept accept) {
  const LV2_URID_Map* map = UridMapOf(features);
  const auto* options =
      static_cast<const LV2_Options_Option*>(FeatureData(features, LV2_OPTIONS__options));
  if (!map || !options) return std::nullopt;
  const LV2_URID key = map->map(map->handle, keyUri);
  const LV2_URID type = map->map(map->handle, typeUri);
  // The options array ends at an entry whose key is 0.
  for (; options->key != 0; ++options) {
    if (options->context == LV2_OPTIONS_INSTANCE && options->key == key && options->type == type &&
        options->size == sizeof(Value) && options->value) {
      const Value value = *static_cast<const Value*>(options->value);
      // A rejected value does not end the search; a later option with the same key may still pass.
      if (accept(value)) return value;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> MaxBlockLengthOf(const LV2_Feature* const* features) {
  return InstanceOption<int32_t>(features, LV2_BUF_SIZE__maxBlockLength, LV2_ATOM__Int,
                                 [](int32_t value) { return value > 0; });
}

std::optional<double> SampleRateOf(const LV2_Feature* const* features) {
  // The rate arrives as a float and is widened to double; only values above 0 and below 10 million
  // are accepted.
  return InstanceOption<float>(features, LV2_PARAMETERS__sampleRate, LV2_ATOM__Float,
                               [](float value) { return value > 0.0f && value < 1e7f; });
}
