// The dispatcher: everything the host does to the plug-in except audio and single-parameter
// get/set. Which opcodes hold which lock is told in IPlugVST.h.
//
// Each opcode we answer has a small handler in a table; an opcode without one returns 0.
//
// The host is not trusted: out-of-range indices and null pointers return 0 and change nothing,
// texts copied into host buffers are cut to the sizes in IPlugVST.h, and nothing thrown inside
// ever reaches the host.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "IPlugVST.h"
#include "core/TextUtil.h"
#include "core/IPlugEditor.h"
#include "vst2/EditorSnapshot.h"

using namespace vst2;

namespace {

// Returned as is for effGetVstVersion.
constexpr intptr_t kVstVersion = 2400;
// Returned as is for effIdentify, whatever the instance.
constexpr intptr_t kNvEf = 0x4E764566;
// What CanDo answers for the two extension texts it records, in place of 1.
constexpr intptr_t kCockosYes = 0xBEEF0000;
// What VendorSpecific returns when it answers index 7, or index 8 for a stepped parameter.
constexpr intptr_t kCockosHandled = 0xBEEF;
// Sets the table's size: any opcode above this is turned away before the lookup, so a handler for
// a later opcode needs this raised as well.
constexpr int32_t kLastHandledOpcode = effGetSpeakerArrangement;
// effVendorSpecific with index 'PreS' and value 'AeCs' carries the host's scale in opt.
constexpr int32_t kScaleMessageIndex = 0x50726553;
constexpr intptr_t kScaleMessageValue = 0x41654373;
// Chunks larger than this are refused rather than allocated: ours are a few kilobytes.
constexpr intptr_t kMaxChunkSize = 16 << 20;

// Narrows a host intptr_t for the calls that take an index; a value outside int's range becomes -1
// rather than wrapping, so 0x100000005 on a 64-bit host does not turn into 5.
int ToIndex(intptr_t value) {
  return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : -1;
}

}  // namespace

// The handlers, one per opcode (or pair of opcodes), each called with the host's arguments.
struct IPlugVST::Opcodes {
  // The host's five dispatcher arguments in one value, so every handler has the same signature;
  // keeping opcode lets one handler serve two opcodes, as PinProperties does.
  struct Call {
    int32_t opcode;
    int32_t index;
    intptr_t value;
    void* ptr;
    float opt;
    // The ptr argument read as a text buffer; null when the host passes none.
    char* Text() const { return static_cast<char*>(ptr); }
  };
  using Handler = intptr_t (*)(IPlugVST& plug, const Call& call);
  struct Entry {
    Handler handler = nullptr;
    // Under the instance mutex; the editor's opcodes are not (IPlugVST.h).
    bool locked = true;
  };

  // Built once, at compile time; a slot left empty means its opcode is answered with 0.
  static const std::array<Entry, kLastHandledOpcode + 1>& Table();

  // --- Opening and programs ---------------------------------------------------------------------

  static intptr_t Open(IPlugVST& plug, const Call&) {
    // Host-specific setup runs first, then parameters go back to their reset values before the
    // lock below is taken and released.
    plug.HostSpecificInit();
    plug.OnParamReset();
    auto lock = plug.LockProcessing();  // applies every parameter now
    return 0;
  }
  static intptr_t SetProgram(IPlugVST& plug, const Call& call) {
    // Without state chunks, the preset being left is first rewritten from the current settings, so
    // switching back to it brings them back.
    if (!plug.DoesStateChunks()) plug.ModifyCurrentPreset();
    // The host's value goes through ToIndex, so a value beyond int reaches RestorePreset as -1.
    plug.RestorePreset(ToIndex(call.value));
    return 0;
  }
  static intptr_t GetProgram(IPlugVST& plug, const Call&) { return plug.GetCurrentPresetIdx(); }
  static intptr_t SetProgramName(IPlugVST& plug, const Call& call) {
    // A null name is ignored; otherwise the current preset is renamed and the change is reported.
    if (call.Text()) {
      plug.ModifyCurrentPreset(call.Text());
      plug.OnPresetsModified();
    }
    return 0;
  }
  static intptr_t GetProgramName(IPlugVST& plug, const Call& call) {
    CopyText(call.Text(), plug.GetPresetName(plug.GetCurrentPresetIdx()), kProgNameBufSize);
    return 0;
  }
  static intptr_t GetProgramNameIndexed(IPlugVST& plug, const Call& call) {
    if (!call.Text()) return 0;
    CopyText(call.Text(), plug.GetPresetName(call.index), kProgNameBufSize);
    // Answers 1 only when the copied name is not empty, so an index with no name reads as failure.
    return *call.Text() ? 1 : 0;
  }

  // --- Parameters
  // ---------------------------------------------------------------------------------

  static intptr_t GetParamLabel(IPlugVST& plug, const Call& call) {
    // An index that is not a parameter leaves the host's buffer untouched.
    if (plug.IsParamIdx(call.index)) {
      CopyText(call.Text(), plug.GetParam(call.index)->GetLabelForHost(), kParamTextBufSize);
    }
    return 0;
  }
  static intptr_t GetParamDisplay(IPlugVST& plug, const Call& call) {
    if (plug.IsParamIdx(call.index) && call.Text()) {
      // Formatted at the parameter's own buffer size, then cut to kParamTextBufSize for the host.
      char display[IParam::kDisplayBufSize];
      plug.GetParam(call.index)->GetDisplayForHost(display);
      CopyText(call.Text(), display, kParamTextBufSize);
    }
    return 0;
  }
  static intptr_t GetParamName(IPlugVST& plug, const Call& call) {
    if (plug.IsParamIdx(call.index)) {
      CopyText(call.Text(), plug.GetParam(call.index)->GetNameForHost(), kParamTextBufSize);
    }
    return 0;
  }
  static intptr_t CanBeAutomated(IPlugVST& plug, const Call& call) {
    // Every valid parameter index is reported automatable; any other index answers 0.
    return plug.IsParamIdx(call.index) ? 1 : 0;
  }
  static intptr_t String2Parameter(IPlugVST& plug, const Call& call);

  // --- Processing state
  // ---------------------------------------------------------------------------

  static intptr_t SetSampleRate(IPlugVST& plug, const Call& call) {
    // Held across both the rate change and Reset, so no audio block runs between them.
    auto lock = plug.LockProcessing();
    // A rate of zero, below zero or not a number would leave no sound filter.
    if (std::isfinite(call.opt) && call.opt > 0.0f) plug.SetSampleRate(call.opt);
    // Runs even when the rate was refused, so every effSetSampleRate restarts the processing
    // state.
    plug.Reset();
    return 0;
  }
  static intptr_t SetBlockSize(IPlugVST& plug, const Call& call) {
    auto lock = plug.LockProcessing();
    // Sizes below 1 are ignored, and larger ones are capped: 1 << 20 becomes kMaxBlockSize, which
    // also keeps the int cast in range.
    if (call.value >= 1) {
      plug.SetBlockSize(static_cast<int>(std::min<intptr_t>(call.value, kMaxBlockSize)));
    }
    plug.Reset();
    return 0;
  }
  static intptr_t MainsChanged(IPlugVST& plug, const Call& call) {
    auto lock = plug.LockProcessing();
    // Any nonzero value means on; switching off also resets the processing state, while switching
    // on does not.
    plug.OnActivate(call.value != 0);
    if (call.value == 0) plug.Reset();
    return 0;
  }
  static intptr_t ProcessEvents(IPlugVST& plug, const Call& call);
  static intptr_t PinProperties(IPlugVST& plug, const Call& call);
  static intptr_t SetSpeakerArrangement(IPlugVST& plug, const Call& call);
  static intptr_t GetSpeakerArrangement(IPlugVST& plug, const Call& call) {
    // Each pointer is filled on its own; only when both are null does the call fail.
    if (!call.value && !call.ptr) return 0;
    // value carries the address of the host's pointer as an integer; the host is given pointers
    // into the instance's own arrangements.
    if (call.value) *reinterpret_cast<VstSpeakerArrangement**>(call.value) = &plug.mInputSpkrArr;
    if (call.ptr) *static_cast<VstSpeakerArrangement**>(call.ptr) = &plug.mOutputSpkrArr;
    return 1;
  }

  // --- Chunks
  // -------------------------------------------------------------------------------------

  static intptr_t GetChunk(IPlugVST& plug, const Call& call);
  static intptr_t SetChunk(IPlugVST& plug, const Call& call);

  // --- Identity
  // -----------------------------------------------------------------------------------

  static intptr_t Identify(IPlugVST&, const Call&) { return kNvEf; }
  static intptr_t GetPlugCategory(IPlugVST& plug, const Call&) {
    return plug.IsInst() ? kPlugCategSynth : kPlugCategEffect;
  }
  // One handler per name getter, chosen at compile time by member pointer and buffer size; a null
  // buffer answers 0.
  template <const char* (IPlugBase::*kName)() const, int kBufSize>
  static intptr_t GetName(IPlugVST& plug, const Call& call) {
    if (!call.Text()) return 0;
    CopyText(call.Text(), (plug.*kName)(), kBufSize);
    return 1;
  }
  static intptr_t GetVendorVersion(IPlugVST& plug, const Call&) {
    return plug.GetEffectVersion(true);
  }
  static intptr_t GetTailSize(IPlugVST& plug, const Call&) { return plug.GetTailSize(); }
  static intptr_t GetVstVersion(IPlugVST&, const Call&) { return kVstVersion; }
  static intptr_t CanDo(IPlugVST& plug, const Call& call);
  static intptr_t VendorSpecific(IPlugVST& plug, const Call& call);
  static intptr_t EditorListen(IPlugVST& plug);
  static intptr_t EditorSnapshot(IPlugVST& plug, vst2::EditorSnapshot* snapshot);
  static intptr_t GetMidiKeyName(IPlugVST& plug, const Call& call);

  // --- The editor (no lock)
  // -----------------------------------------------------------------------
  //
  // The editor is made with the instance and lives as long as it; only the host's own thread
  // opens, closes and idles it.

  static intptr_t EditGetRect(IPlugVST& plug, const Call& call) {
    // UpdateEditRect refreshes mEditRect before its address is handed out, and the host reads the
    // rectangle through that pointer.
    if (!plug.GetGUI() || !call.ptr) return 0;
    plug.UpdateEditRect();
    *static_cast<ERect**>(call.ptr) = &plug.mEditRect;
    return 1;
  }
  static intptr_t EditOpen(IPlugVST& plug, const Call& call) {
    // A failed OpenWindow returns 0 without OnGUIOpen, so the product's open and close calls stay
    // paired.
    if (!plug.GetGUI() || !plug.GetGUI()->OpenWindow(call.ptr)) return 0;
    plug.OnGUIOpen();
    return 1;
  }
  static intptr_t EditClose(IPlugVST& plug, const Call&) {
    if (!plug.GetGUI()) return 0;
    // The product hears of the close before the window goes.
    plug.OnGUIClose();
    plug.GetGUI()->CloseWindow();
    return 1;
  }
  static intptr_t EditIdle(IPlugVST& plug, const Call&) {
    // Answers 0 whether or not there is an editor.
    if (plug.GetGUI()) plug.GetGUI()->Idle();
    return 0;
  }
};

const std::array<IPlugVST::Opcodes::Entry, kLastHandledOpcode + 1>& IPlugVST::Opcodes::Table() {
  // The lambda fills the array at compile time; opcodes it does not list keep a default entry with
  // a null handler, and the four editor entries are marked unlocked.
  static constexpr auto kTable = [] {
    std::array<Entry, kLastHandledOpcode + 1> table{};
    table[effOpen] = {Open};
    table[effSetProgram] = {SetProgram};
    table[effGetProgram] = {GetProgram};
    table[effSetProgramName] = {SetProgramName};
    table[effGetProgramName] = {GetProgramName};
    table[effGetProgramNameIndexed] = {GetProgramNameIndexed};
    table[effGetParamLabel] = {GetParamLabel};
    table[effGetParamDisplay] = {GetParamDisplay};
    table[effGetParamName] = {GetParamName};
    table[effCanBeAutomated] = {CanBeAutomated};
    table[effString2Parameter] = {String2Parameter};
    table[effSetSampleRate] = {SetSampleRate};
    table[effSetBlockSize] = {SetBlockSize};
    table[effMainsChanged] = {MainsChanged};
    table[effEditGetRect] = {EditGetRect, false};
    table[effEditOpen] = {EditOpen, false};
    table[effEditClose] = {EditClose, false};
    table[effEditIdle] = {EditIdle, false};
    table[effGetChunk] = {GetChunk};
    table[effSetChunk] = {SetChunk};
    table[effProcessEvents] = {ProcessEvents};
    table[effGetInputProperties] = {PinProperties};
    table[effGetOutputProperties] = {PinProperties};
    table[effSetSpeakerArrangement] = {SetSpeakerArrangement};
    table[effGetSpeakerArrangement] = {GetSpeakerArrangement};
    table[effIdentify] = {Identify};
    table[effGetPlugCategory] = {GetPlugCategory};
    table[effGetEffectName] = {GetName<&IPlugBase::GetEffectName, kEffectNameBufSize>};
    table[effGetVendorString] = {GetName<&IPlugBase::GetMfrName, kVendorBufSize>};
    table[effGetProductString] = {GetName<&IPlugBase::GetProductName, kProductBufSize>};
    table[effGetVendorVersion] = {GetVendorVersion};
    table[effVendorSpecific] = {VendorSpecific};
    table[effCanDo] = {CanDo};
    table[effGetTailSize] = {GetTailSize};
    table[effGetVstVersion] = {GetVstVersion};
    table[effGetMidiKeyName] = {GetMidiKeyName};
    return table;
  }();
  return kTable;
}

// Every host call enters here. effClose is handled outside the table because it destroys the
// instance; any other opcode is range-checked, looked up and run under the instance mutex unless
// its entry says otherwise, and any exception becomes 0.
intptr_t IPlugVST::VSTDispatcher(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                 void* ptr, float opt) {
  // A null effect, or one with no object, makes the call do nothing and answer 0.
  IPlugVST* plug = effect ? static_cast<IPlugVST*>(effect->object) : nullptr;
  if (!plug) return 0;
  if (opcode == effClose) {
    // Wait for any call in progress, then let go before the instance (and its mutex) goes.
    IPlugEditor* editor;
    {
      std::lock_guard lock(plug->GetMutex());
      // Only the editor pointer is read under the lock; Shutdown runs after the lock is released.
      editor = plug->GetGUI();
    }
    // Threads of the editor (one the host never closed, one still finishing a host callback)
    // must stop while the whole instance still exists: the editor is destroyed last, after
    // the product's own members.
    if (editor) editor->Shutdown();
    delete plug;
    return 0;
  }
  // Negative opcodes, and any past the table, answer 0 before the array is indexed.
  if (opcode < 0 || opcode > kLastHandledOpcode) return 0;
  const Opcodes::Entry& entry = Opcodes::Table()[static_cast<size_t>(opcode)];
  if (!entry.handler) return 0;
  const Opcodes::Call call{opcode, index, value, ptr, opt};
  try {
    // Unlocked handlers run without the mutex, so the editor's opcodes never wait on state or
    // chunk work.
    if (!entry.locked) return entry.handler(*plug, call);
    std::lock_guard lock(plug->GetMutex());
    return entry.handler(*plug, call);
  } catch (...) {
    return 0;
  }
}

// Index 0 asks for the bank, anything else for the current program. The bytes stay in the instance
// (mBankState or mState), and their address is what the host receives.
intptr_t IPlugVST::Opcodes::GetChunk(IPlugVST& plug, const Call& call) {
  if (!call.ptr) return 0;
  const bool isBank = call.index == 0;
  ByteChunk& chunk = isBank ? plug.mBankState : plug.mState;
  // Each chunk starts with the version header that SetChunk reads back through
  // GetIPlugVerFromChunk.
  InitChunkWithIPlugVer(&chunk);
  bool ok;
  if (isBank) {
    // The current settings go into the current preset first, so the bank includes edits not yet
    // stored.
    plug.ModifyCurrentPreset();
    ok = plug.SerializePresets(&chunk);
  } else {
    ok = plug.SerializeState(&chunk);
  }
  // An empty chunk counts as failure, because the answer is the size and 0 tells the host nothing
  // was written.
  if (!ok || chunk.Size() == 0) return 0;
  *static_cast<void**>(call.ptr) = chunk.GetBytes();
  return chunk.Size();
}

intptr_t IPlugVST::Opcodes::SetChunk(IPlugVST& plug, const Call& call) {
  const bool isBank = call.index == 0;
  const intptr_t size = call.value;
  // Negative sizes and any above kMaxChunkSize are refused before anything is copied; a size of 0
  // passes and leaves an empty chunk.
  if (!call.ptr || size < 0 || size > kMaxChunkSize) return 0;
  ByteChunk& chunk = isBank ? plug.mBankState : plug.mState;
  // The int cast cannot overflow, because size is at most kMaxChunkSize here.
  chunk.Resize(static_cast<int>(size));
  if (size > 0) memcpy(chunk.GetBytes(), call.ptr, static_cast<size_t>(size));
  // A chunk cut short or of another plug-in is refused with everything as it was.
  StateSnapshot before(plug);
  int pos = 0;
  // pos is moved past the header, and both parsers below start from it.
  const int version = GetIPlugVerFromChunk(&chunk, &pos);
  // A program chunk, or a bank written before banks carried the header, is plain state.
  if (!isBank || version < kChunkVersion) {
    pos = plug.UnserializeState(&chunk, pos);
    // After program state loads, the current preset takes its values, so a later program switch or
    // bank save keeps them.
    if (pos >= 0) plug.ModifyCurrentPreset();
  } else {
    pos = plug.UnserializePresets(&chunk, pos);
  }
  // A negative position means the parse failed; the snapshot taken above puts the instance back as
  // it was and the host is told 0.
  if (pos < 0) {
    before.Restore();
    return 0;
  }
  // Controls are redrawn only after a successful load.
  plug.RedrawParamControls();
  return 1;
}

// Only MIDI and SysEx events are forwarded, in list order and each with its deltaFrames offset;
// null entries and other types are skipped. Any non-null list answers 1, even an empty one.
intptr_t IPlugVST::Opcodes::ProcessEvents(IPlugVST& plug, const Call& call) {
  const auto* events = static_cast<const VstEvents*>(call.ptr);
  if (!events) return 0;
  VstEvent* const* list = events->events;  // numEvents entries, however many are declared
  for (int i = 0; i < events->numEvents; ++i) {
    const VstEvent* event = list[i];
    if (!event) continue;
    if (event->type == kVstMidiType) {
      const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
      IMidiMsg msg{midi->deltaFrames, midi->midiData[0], midi->midiData[1], midi->midiData[2]};
      plug.ProcessMidiMsg(&msg);
    } else if (event->type == kVstSysExType) {
      const auto* sysex = reinterpret_cast<const VstMidiSysexEvent*>(event);
      ISysEx msg{sysex->deltaFrames, sysex->dumpBytes,
                 reinterpret_cast<const uint8_t*>(sysex->sysexDump)};
      plug.ProcessSysEx(&msg);
    }
  }
  return 1;
}

intptr_t IPlugVST::Opcodes::String2Parameter(IPlugVST& plug, const Call& call) {
  const int idx = call.index;
  if (!plug.IsParamIdx(idx)) return 0;
  // With a valid index but no text it answers 1 and changes nothing; text that ReadText cannot
  // parse answers 0.
  if (!call.Text()) return 1;
  const IParam* param = plug.GetParam(idx);
  double value = 0.0;
  // The parameter's negated-display flag is passed along, so the text is read the way the
  // parameter shows it.
  if (!param->ReadText(call.Text(), param->DisplayIsNegated(), &value)) return 0;
  plug.SetParameterValueFromHost(idx, value);
  return 1;
}

intptr_t IPlugVST::Opcodes::PinProperties(IPlugVST& plug, const Call& call) {
  const bool isInput = call.opcode == effGetInputProperties;
  const int idx = call.index;
  auto* props = static_cast<VstPinProperties*>(call.ptr);
  const int count = isInput ? plug.NInChannels() : plug.NOutChannels();
  if (idx < 0 || idx >= count || !props) return 0;
  // Channels pair up as stereo from the first: 0 with 1, 2 with 3, and so on.
  props->flags =
      (idx % 2 == 1 || idx == count - 1) ? kVstPinIsActive : (kVstPinIsActive | kVstPinIsStereo);
  // Labels count from 1, so index 0 is "Input 1"; snprintf cuts the text to the host's label
  // field.
  snprintf(props->label, sizeof props->label, "%s %d", isInput ? "Input" : "Output", idx + 1);
  return 1;
}

// For each side, the first numChannels of ours are connected and the rest disconnected, clamped to
// our count: 6 host channels on a 2-channel plug-in connect both, and -1 connects none. A null
// side is left alone, and with both null the call answers 0 before locking.
intptr_t IPlugVST::Opcodes::SetSpeakerArrangement(IPlugVST& plug, const Call& call) {
  const auto* in = reinterpret_cast<const VstSpeakerArrangement*>(call.value);
  const auto* out = static_cast<const VstSpeakerArrangement*>(call.ptr);
  if (!in && !out) return 0;
  auto lock = plug.LockProcessing();
  if (in) {
    const int n = std::clamp(in->numChannels, 0, plug.NInChannels());
    plug.SetInputChannelConnections(0, n, true);
    plug.SetInputChannelConnections(n, plug.NInChannels() - n, false);
  }
  if (out) {
    const int n = std::clamp(out->numChannels, 0, plug.NOutChannels());
    plug.SetOutputChannelConnections(0, n, true);
    plug.SetOutputChannelConnections(n, plug.NOutChannels() - n, false);
  }
  return 1;
}

// Tried in order: the scale message, the two editor-snapshot indices, then indices 7 and 8, which
// read a parameter index from value; anything else answers 0.
intptr_t IPlugVST::Opcodes::VendorSpecific(IPlugVST& plug, const Call& call) {
  const int32_t index = call.index;
  if (index == kScaleMessageIndex && call.value == kScaleMessageValue) {
    // The host's user-interface scale, sent before it opens the editor.
    if (!std::isfinite(call.opt) || call.opt <= 0.0f) return 0;
    if (IPlugEditor* editor = plug.GetGUI()) editor->SetHostScale(call.opt);
    return 1;
  }
  if (index == kEditorSnapshotIndex) {
    return EditorSnapshot(plug, static_cast<vst2::EditorSnapshot*>(call.ptr));
  }
  if (index == kEditorListenIndex) return EditorListen(plug);
  const int paramIdx = ToIndex(call.value);
  if (index == 7 && call.ptr) {
    // The host asks for the display of a normalised value without setting it.
    if (plug.IsParamIdx(paramIdx)) {
      char display[IParam::kDisplayBufSize];
      // opt is the normalised value to format, and the parameter itself is not changed.
      plug.GetParam(paramIdx)->GetDisplayForHost(call.opt, true, display, true);
      CopyText(call.Text(), display, kParamTextBufSize);
    }
    // kCockosHandled is returned even for an invalid parameter index, which leaves the buffer
    // untouched.
    return kCockosHandled;
  }
  if (index == 8 && plug.IsParamIdx(paramIdx)) {
    // Whether the parameter moves in integer steps.
    return plug.GetParam(paramIdx)->Type() != IParam::kTypeDouble ? kCockosHandled : 0;
  }
  return 0;
}

// Works only when an editor exists and has no window. The product is told the editor opened, once,
// guarded by mSnapshotListening, so that the next EditorSnapshot can render it and then undo this
// with OnGUIClose.
intptr_t IPlugVST::Opcodes::EditorListen(IPlugVST& plug) {
  IPlugEditor* editor = plug.GetGUI();
  if (!editor || editor->GetWindow()) return 0;
  // What the product does for an open editor, without a window.
  if (!plug.mSnapshotListening) plug.OnGUIOpen();
  plug.mSnapshotListening = true;
  return 1;
}

intptr_t IPlugVST::Opcodes::EditorSnapshot(IPlugVST& plug, vst2::EditorSnapshot* snapshot) {
  // The caller's struct may be larger than ours but never smaller, so every field written below
  // exists in it.
  if (!snapshot || snapshot->structSize < static_cast<int32_t>(sizeof(vst2::EditorSnapshot))) {
    return 0;
  }
  IPlugEditorPixels pixels;
  const bool drawn =
      plug.GetGUI() && plug.GetGUI()->RenderSnapshot(snapshot->hoverX, snapshot->hoverY, &pixels);
  // Listening ends with any snapshot attempt, drawn or not, so each EditorListen is matched by at
  // most one OnGUIClose.
  if (plug.mSnapshotListening) {
    plug.mSnapshotListening = false;
    plug.OnGUIClose();
  }
  if (!drawn) return 0;
  snapshot->width = pixels.width;
  snapshot->height = pixels.height;
  snapshot->rowSpan = pixels.rowSpan;
  snapshot->pixels = pixels.pixels;
  return 1;
}

intptr_t IPlugVST::Opcodes::CanDo(IPlugVST& plug, const Call& call) {
  // Texts are answered by exact match; a null pointer or an unknown text gets 0.
  const char* text = call.Text();
  if (!text) return 0;
  // Time info is accepted whatever the product is, while the four MIDI event texts are accepted
  // only when it does MIDI.
  if (!strcmp(text, "receiveVstTimeInfo")) return 1;
  if (plug.DoesMIDI() &&
      (!strcmp(text, "sendVstEvents") || !strcmp(text, "sendVstMidiEvent") ||
       !strcmp(text, "receiveVstEvents") || !strcmp(text, "receiveVstMidiEvent"))) {
    return 1;
  }
  // Answers 1 only when the instance has an editor.
  if (!strcmp(text, "supportsViewDpiScaling")) return plug.GetGUI() ? 1 : 0;
  if (!strcmp(text, "hasCockosExtensions")) {
    // Records which extension text the host sent, value 1 for one and 2 for the other; asking
    // again only sets the same bit again.
    plug.mHasVSTExtensions |= 1;
    return kCockosYes;
  }
  if (!strcmp(text, "hasCockosViewAsConfig")) {
    plug.mHasVSTExtensions |= 2;
    return kCockosYes;
  }
  return 0;
}

intptr_t IPlugVST::Opcodes::GetMidiKeyName(IPlugVST& plug, const Call& call) {
  auto* key = static_cast<MidiKeyName*>(call.ptr);
  if (!key) return 0;
  // Cleared first, so a key that MidiNoteName does not name leaves the host an empty string.
  key->keyName[0] = '\0';
  return plug.MidiNoteName(key->thisKeyNumber, key->keyName) ? 1 : 0;
}
