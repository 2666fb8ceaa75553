// The LV2 state interface: the instance's state is one property, the program chunk
// (IPlugBase::GetProgramChunk) stored as an atom:Chunk under the plug-in URI + "#program".
//
// Restoring refuses, and leaves the instance as it was, when the property is missing
// (LV2_STATE_ERR_NO_PROPERTY), of another type (LV2_STATE_ERR_BAD_TYPE), or not exactly one
// complete program chunk of this plug-in (LV2_STATE_ERR_UNKNOWN). A restored state stays until
// the host moves a port (IPlugLV2::AcceptPortValues).
//
// Saving stores the plug-in's own parameter values, as the last cycle applied them from the
// ports, and never reads the ports: a host may write them on its audio thread while it saves on
// another, and save may run at the same time as a cycle. A port the host set after the last
// cycle is therefore not in the saved chunk; it is not lost, because LV2 hosts record every
// control input's value beside the plug-in's state and set it again when they restore (after
// the state interface's restore), and a port moved after a restore applies at the next cycle.
// Restoring runs under the instance mutex and, as LV2 allows, never while a cycle runs.
#pragma once

// The state interface for LV2_STATE__interface, null for any other URI.
const void* LV2StateExtensionData(const char* uri);
