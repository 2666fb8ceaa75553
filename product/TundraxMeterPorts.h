// The LV2 ports' product side. The meters are control outputs, in port order after the
// parameters; the plug-in writes them (TundraxLV2) and its UI shows them (TundraxLV2UI):
// - "gain_reduction": the compressor's gain reduction in dB, 0 to 48, 0 (its default) when it
//   does nothing; the meter shows it above its minimum level;
// - "output_level": the output meter's displayed level in dB, -48 (its default: silence) to 0.
// The threshold's control input carries the threshold in dBFS, 0 to -48 as the editor shows it:
// minus the parameter's depth (IPlugLV2Base::PortIsNegated).
#pragma once

#include "product/TundraxParams.h"

enum ETundraxMeterPort { kGainReductionPort = 0, kOutputLevelPort, kNumMeterPorts };

constexpr bool TundraxPortIsNegated(int param) { return param == kThreshold; }
