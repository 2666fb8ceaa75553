// How the plug-in's parameters look to a VST 3 host: parameter i has id i; one more parameter,
// id kProgramParamId, selects a factory program. Values cross the interface normalised: a
// continuous parameter through its own curve (IParam), a stepped one (bool, int, enum) as
// index / stepCount, its plain value being the parameter's real value (the step index for a
// parameter from 0). Plain values within a float's precision of the step grid are taken to be
// on it, since hosts store them as floats. The texts are the VST2 binding's: name, units (its
// label), display texts and the same rules for reading a typed value (IParam::ReadText).
//
// Stateless functions over an instance; any thread, the audio thread included for
// ApplyNormalized (it takes the base's lock-free paths only).
#pragma once

#include <string>

#include "core/IPlugBase.h"
#include "vst3/abi/Vst3Controller.h"

namespace vst3params {

constexpr vst3::ParamID kProgramParamId = 0x50726F67;  // 'Prog'
constexpr vst3::ProgramListID kProgramListId = 1;

// The parameter index of an id, -1 for the program parameter or an unknown id.
int IndexOf(const IPlugBase& plug, vst3::ParamID id);
// Parameters the host sees: the plug-in's and the program parameter.
int Count(const IPlugBase& plug);
// 0 for a continuous parameter, else the number of steps (values - 1).
int StepCount(const IParam& param);

double ToPlain(const IParam& param, double normalized);
double ToNormalized(const IParam& param, double plain);
// The program parameter: plain is the program index.
double ProgramToPlain(const IPlugBase& plug, double normalized);
double ProgramToNormalized(const IPlugBase& plug, double plain);

// Sets parameter idx from the host's normalised value: to its plain value (ToPlain: a stepped
// one to the step the value stands for, a continuous one through its curve, onto the step grid
// when within a float's precision of it). Out-of-range indices and not-a-number change nothing.
void ApplyNormalized(IPlugBase& plug, int idx, double normalized);

// Fills the description of the host's parameter number listIdx (0 .. Count - 1); false beyond.
bool Describe(IPlugBase& plug, int listIdx, vst3::ParameterInfo& info);
// The display text of a normalised value (the program's name for the program parameter).
std::string DisplayOf(IPlugBase& plug, vst3::ParamID id, double normalized);
// The normalised value a typed text gives, or false.
bool ValueOfText(IPlugBase& plug, vst3::ParamID id, const std::string& text, double* normalized);

}  // namespace vst3params
