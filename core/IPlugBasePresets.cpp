// Parameter state, the preset list and the chunks exchanged with the host.
//
// Parameter state is each parameter's real value as an 8-byte double, in index order, nothing
// else. Host chunks start with the header "tffp" / 0x00010000; a bank holds, per preset, its name
// (int32 length and bytes), an initialised flag byte and, when set, the preset's state.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Base64.h"
#include "IPlugBase.h"
#include "TextUtil.h"

namespace {

// Any value a preset maker could plausibly be given is told apart from this marker.
constexpr double kUnsetMarker = 9.999e-8;

bool TakesIntArgument(const IParam* param) {
  return param->Type() == IParam::kTypeBool || param->Type() == IParam::kTypeInt ||
         param->Type() == IParam::kTypeEnum;
}

}  // namespace

// Appends one double per parameter, the real value, in index order, to whatever the chunk already
// holds. The result is true when the whole chunk is non-empty, so a chunk that already carries the
// 8-byte header counts even with zero parameters.
bool IPlugBase::SerializeParams(ByteChunk* chunk) {
  std::lock_guard lock(mMutex);
  for (int i = 0; i < NParams(); ++i) chunk->Put(GetParam(i)->Value());
  return chunk->Size() > 0;
}

// Reads one double per parameter from startPos. The first read that fails makes pos negative and
// ends the loop, so later parameters keep their values. The ParamBatch keeps the audio thread from
// applying any of these values until the batch closes, and OnParamReset then marks every parameter
// for it.
int IPlugBase::UnserializeParams(ByteChunk* chunk, int startPos) {
  std::lock_guard lock(mMutex);
  ParamBatch batch(*this);
  int pos = startPos;
  for (int i = 0; pos >= 0 && i < NParams(); ++i) {
    double value = 0.0;
    pos = chunk->Get(&value, pos);
    if (pos < 0) value = 0.0;
    GetParam(i)->Set(value);
  }
  OnParamReset();
  return pos;
}

// Clears the chunk, so the header is always its first 8 bytes: the magic, then the version.
void IPlugBase::InitChunkWithIPlugVer(ByteChunk* chunk) {
  chunk->Clear();
  chunk->Put(kChunkMagic);
  chunk->Put(kChunkVersion);
}

// Returns 0 and leaves *pos as it was when the magic is missing or wrong; sets *pos to -1 when
// only the version is cut short. From pos 0 the version is read at 4, and *pos ends at 8.
int IPlugBase::GetIPlugVerFromChunk(ByteChunk* chunk, int* pos) {
  int32_t magic = 0;
  if (*pos < 0 || chunk->Get(&magic, *pos) < 0 || magic != kChunkMagic) return 0;
  int32_t version = 0;
  const int next = chunk->Get(&version, *pos + 4);
  if (next < 0) {
    *pos = -1;
    return 0;
  }
  *pos = next;
  return version;
}

void IPlugBase::GetProgramChunk(ByteChunk* chunk) {
  std::lock_guard lock(mMutex);
  InitChunkWithIPlugVer(chunk);
  SerializeState(chunk);
}

// The size must match exactly. With 10 parameters, 2*4 + 10*8 = 88 bytes is the only size
// accepted, so a chunk that is too short or too long changes nothing.
bool IPlugBase::SetProgramChunk(const void* data, size_t size) {
  std::lock_guard lock(mMutex);
  if (!data || size != static_cast<size_t>(ProgramChunkSize())) return false;
  ByteChunk chunk;
  chunk.PutBytes(data, static_cast<int>(size));
  int pos = 0;
  if (GetIPlugVerFromChunk(&chunk, &pos) != kChunkVersion) return false;
  // The chunk is complete, so reading it sets every parameter, as one batch.
  if (UnserializeState(&chunk, pos) != static_cast<int>(size)) return false;
  // Stores the new state in the current preset, so switching programs and coming back keeps it.
  ModifyCurrentPreset();
  RedrawParamControls();
  return true;
}

// --- Making presets -----------------------------------------------------------------------------

IPreset* IPlugBase::FindFreePreset() {
  // Finds the first uninitialised preset in list order; null once every slot is used.
  for (IPreset& preset : mPresets) {
    if (!preset.mInitialized) return &preset;
  }
  return nullptr;
}

namespace {

// Passes null through, so each maker checks once and does nothing when the list is full.
IPreset* ClaimPreset(IPreset* preset, const char* name) {
  if (preset) {
    preset->mInitialized = true;
    CopyText(preset->mName, name, sizeof preset->mName);
  }
  return preset;
}

}  // namespace

// Returns before reading any variadic argument when no preset is free. The preset chunk gets no
// header: presets hold the bare state, which RestorePreset reads from position 0.
void IPlugBase::MakePreset(const char* name, ...) {
  IPreset* preset = ClaimPreset(FindFreePreset(), name);
  if (!preset) return;
  va_list args;
  va_start(args, name);
  for (int i = 0; i < NParams(); ++i) {
    // The type read here must match the type passed: bool, int and enum parameters take an int,
    // the rest a double.
    const double value = TakesIntArgument(GetParam(i)) ? va_arg(args, int) : va_arg(args, double);
    preset->mChunk.Put(value);
  }
  va_end(args);
}

// Makes n presets, all with the same name and the current state, stopping early when the list
// fills.
void IPlugBase::MakeDefaultPreset(const char* name, int n) {
  for (int i = 0; i < n; ++i) {
    IPreset* preset = ClaimPreset(FindFreePreset(), name ? name : "Empty");
    if (!preset) return;
    SerializeState(&preset->mChunk);
  }
}

// Values start at the marker, and any still at it take the parameter's value at the time of this
// call. With 3 parameters and the single pair (1, 0.5), the chunk is Value(0), 0.5, Value(2). A
// named value equal to the marker also counts as unnamed.
void IPlugBase::MakePresetFromNamedParams(const char* name, int nParamsNamed, ...) {
  std::vector<double> values(static_cast<size_t>(NParams()), kUnsetMarker);
  va_list args;
  va_start(args, nParamsNamed);
  for (int i = 0; i < nParamsNamed; ++i) {
    const int idx = va_arg(args, int);
    // Past a bad index the type of the following value is unknown: the call makes nothing.
    if (idx < 0 || idx >= NParams()) {
      va_end(args);
      return;
    }
    // A repeated index keeps the last value given.
    values[idx] = TakesIntArgument(GetParam(idx)) ? va_arg(args, int) : va_arg(args, double);
  }
  va_end(args);

  // Claimed only after every argument was read, so a bad index uses up no preset slot.
  IPreset* preset = ClaimPreset(FindFreePreset(), name);
  if (!preset) return;
  for (int i = 0; i < NParams(); ++i) {
    preset->mChunk.Put(values[i] == kUnsetMarker ? GetParam(i)->Value() : values[i]);
  }
}

void IPlugBase::MakePresetFromChunk(const char* name, ByteChunk* chunk) {
  if (IPreset* preset = ClaimPreset(FindFreePreset(), name)) preset->mChunk.PutChunk(*chunk);
}

void IPlugBase::MakePresetFromBlob(const char* name, const char* blob, int sizeOfChunk) {
  const std::vector<unsigned char> bytes = Base64Decode(blob, sizeOfChunk);
  if (IPreset* preset = ClaimPreset(FindFreePreset(), name)) {
    preset->mChunk.PutBytes(bytes.data(), static_cast<int>(bytes.size()));
  }
}

// --- Using presets ------------------------------------------------------------------------------

bool IPlugBase::RestorePreset(int idx) {
  if (idx < 0 || idx >= NPresets()) return false;
  IPreset& preset = mPresets[idx];
  if (!preset.mInitialized) {
    // A never-used preset captures the current sound under a new name.
    int nUserPresets = 0;
    for (const IPreset& other : mPresets) {
      if (strstr(other.mName, "user preset")) ++nUserPresets;
    }
    preset.mInitialized = true;
    snprintf(preset.mName, sizeof preset.mName, "%s %d", "user preset", nUserPresets + 1);
    if (!SerializeState(&preset.mChunk)) return false;
  } else if (UnserializeState(&preset.mChunk, 0) < 1) {
    return false;
  }
  // The current index moves only when the preset was applied or captured.
  mCurrentPresetIdx = idx;
  OnPresetsModified();
  RedrawParamControls();
  return true;
}

bool IPlugBase::RestorePreset(const char* name) {
  if (!name || !*name) return false;
  for (int i = 0; i < NPresets(); ++i) {
    // Matches names exactly; the first match wins.
    if (strcmp(mPresets[i].mName, name) == 0) return RestorePreset(i);
  }
  return false;
}

const char* IPlugBase::GetPresetName(int idx) const {
  return idx >= 0 && idx < NPresets() ? mPresets[idx].mName : "";
}

// Replaces the current preset's state with the parameters' present values; an empty or null name
// keeps the old name.
void IPlugBase::ModifyCurrentPreset(const char* name) {
  if (mCurrentPresetIdx < 0 || mCurrentPresetIdx >= NPresets()) return;
  IPreset& preset = mPresets[mCurrentPresetIdx];
  preset.mChunk.Clear();
  SerializeState(&preset.mChunk);
  if (name && *name) CopyText(preset.mName, name, sizeof preset.mName);
}

// Each entry is written as its name, then a flag byte of 1 or 0, and the state only when the flag
// is 1. UnserializePresets reads entries back in this order.
bool IPlugBase::SerializePresets(ByteChunk* chunk) {
  for (IPreset& preset : mPresets) {
    chunk->PutStr(preset.mName);
    chunk->Put(static_cast<uint8_t>(preset.mInitialized ? 1 : 0));
    if (preset.mInitialized) chunk->PutChunk(preset.mChunk);
  }
  return true;
}

int IPlugBase::UnserializePresets(ByteChunk* chunk, int startPos) {
  // Each preset's state passes through the parameters: the processing sees only the end.
  std::lock_guard lock(mMutex);
  ParamBatch batch(*this);
  int pos = startPos;
  for (size_t i = 0; pos >= 0 && i < mPresets.size(); ++i) {
    IPreset& preset = mPresets[i];
    std::string name;
    pos = chunk->GetStr(&name, pos);
    CopyText(preset.mName, pos < 0 ? "" : name.c_str(), sizeof preset.mName);

    uint8_t flag = 0;
    // A missing flag byte makes pos negative and ends the loop; a flag of 0 marks the preset
    // unused but leaves its old chunk in place.
    pos = chunk->Get(&flag, pos);
    if (pos < 0 || flag == 0) {
      if (pos >= 0) preset.mInitialized = false;
      continue;
    }
    pos = UnserializeState(chunk, pos);
    // Only a preset whose state was read in full counts as initialised: a bank cut short must
    // not leave a preset flagged with a partial state that a later save would write out.
    if (pos > 0) {
      preset.mInitialized = true;
      preset.mChunk.Clear();
      // The preset's chunk is rewritten from the parameters just set, not copied from the bank's
      // bytes.
      SerializeState(&preset.mChunk);
    }
  }
  // Leaves the parameters at the current preset, not at the last preset read. The instance mutex
  // is recursive and the batch nests, so this call may take both again.
  RestorePreset(mCurrentPresetIdx);
  return pos;
}

void IPlugBase::PruneUninitializedPresets() {
  std::erase_if(mPresets, [](const IPreset& preset) { return !preset.mInitialized; });
  // Clamps the index to the last remaining preset, or to 0 when none is left: with 5 presets,
  // index 4 and 2 removed, it becomes 2.
  if (mCurrentPresetIdx >= NPresets()) mCurrentPresetIdx = NPresets() > 0 ? NPresets() - 1 : 0;
}

// --- Snapshots ----------------------------------------------------------------------------------

IPlugBase::StateSnapshot::StateSnapshot(IPlugBase& plug)
    : mPlug(plug), mPresets(plug.mPresets), mCurrentPresetIdx(plug.mCurrentPresetIdx) {
  // Captures each parameter's value along with the preset list and current index taken above, for
  // Restore.
  for (int i = 0; i < plug.NParams(); ++i) mValues.push_back(plug.GetParam(i)->Value());
}

void IPlugBase::StateSnapshot::Restore() {
  std::lock_guard lock(mPlug.mMutex);
  // The whole restore is one batch, so a block sees either the old or the restored values, never a
  // mix.
  ParamBatch batch(mPlug);
  mPlug.mPresets = mPresets;
  mPlug.mCurrentPresetIdx = mCurrentPresetIdx;
  for (int i = 0; i < mPlug.NParams(); ++i) mPlug.GetParam(i)->Set(mValues[i]);
  mPlug.OnParamReset();
  mPlug.OnPresetsModified();
}

// --- Source dumps -------------------------------------------------------------------------------

namespace {

void WriteBlobLine(FILE* file, const char* name, const ByteChunk& chunk) {
  fprintf(file, "MakePresetFromBlob(\"%s\", \"", name);
  // The final argument is the raw byte count of the chunk, not the length of the encoded text.
  fprintf(file, "%s\", %i);\n", Base64Encode(chunk.GetBytes(), chunk.Size()).c_str(), chunk.Size());
}

}  // namespace

void IPlugBase::DumpPresetSrcCode(const char* filename, const char* paramEnumNames[]) {
  FILE* file = fopen(filename, "w");
  if (!file) return;
  // Writes one pair per parameter, so paramEnumNames must hold NParams() entries.
  fprintf(file, "  MakePresetFromNamedParams(\"name\", %d", NParams());
  for (int i = 0; i < NParams(); ++i) {
    const IParam* param = GetParam(i);
    char value[64];
    if (param->Type() == IParam::kTypeBool) {
      // Booleans are written as true or false; passed back to MakePresetFromNamedParams, they
      // arrive as int.
      snprintf(value, sizeof value, "%s", param->Value() >= 0.5 ? "true" : "false");
    } else if (TakesIntArgument(param)) {
      snprintf(value, sizeof value, "%d", TruncToInt(param->Value()));
    } else {
      snprintf(value, sizeof value, "%.6f", param->Value());
    }
    fprintf(file, ",\n    %s, %s", paramEnumNames[i], value);
  }
  fprintf(file, ");\n");
  fclose(file);
}

void IPlugBase::DumpPresetBlob(const char* filename) {
  // Writes nothing when the current index has no preset.
  if (mCurrentPresetIdx < 0 || mCurrentPresetIdx >= NPresets()) return;
  FILE* file = fopen(filename, "w");
  if (!file) return;
  WriteBlobLine(file, "name", mPresets[mCurrentPresetIdx].mChunk);
  fclose(file);
}

void IPlugBase::DumpBankBlob(const char* filename) {
  FILE* file = fopen(filename, "w");
  if (!file) return;
  for (const IPreset& preset : mPresets) WriteBlobLine(file, preset.mName, preset.mChunk);
  fclose(file);
}
