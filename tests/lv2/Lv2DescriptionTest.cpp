// The bundle as lilv reads it: every control port's range, default, unit and scale points (the
// meters' too), and the presets' values, against the product's parameter table and factory
// programs; the names against what the VST2 plug-in tells its host.
#include <gtest/gtest.h>
#include <lilv/lilv.h>
#include <lv2/port-props/port-props.h>
#include <lv2/units/units.h>

#include <map>
#include <string>

#include "Lv2Host.h"
#include "tests/e2e/TundraxPlugin.h"

namespace {

// One row per control port, in port order from kFirstParamPort.
struct ParamRow {
  const char* symbol;
  float min, max;
  const char* unit;  // units: suffix, or empty
  // Labels for the values 0, 1, 2, in that order.
  std::vector<const char*> scalePoints;
};

// The product's parameter table and band steps.
const ParamRow kTable[lv2test::kNumParams] = {
    {"bypass_warmth", 0, 1, "", {}},
    {"bypass_boxiness", 0, 1, "", {}},
    {"bypass_click", 0, 1, "", {}},
    {"warmth_frequency", 0, 2, "", {"50 Hz", "90 Hz", "130 Hz"}},
    {"warmth_gain", 0, 2, "", {"+3 dB", "+6 dB", "+9 dB"}},
    {"warmth_quality", 0, 2, "", {"Q 1", "Q 2", "Q 4"}},
    {"boxiness_frequency", 0, 2, "", {"180 Hz", "300 Hz", "420 Hz"}},
    {"boxiness_gain", 0, 2, "", {"-4 dB", "-8 dB", "-12 dB"}},
    {"boxiness_quality", 0, 2, "", {"Q 1", "Q 2", "Q 4"}},
    {"click_frequency", 0, 2, "", {"1 kHz", "2.5 kHz", "4 kHz"}},
    {"click_gain", 0, 2, "", {"+3 dB", "+6 dB", "+9 dB"}},
    {"click_quality", 0, 2, "", {"Q 1", "Q 2", "Q 4"}},
    {"ratio", 1, 20, "", {}},
    {"threshold", -48, 0, "db", {}},  // in dBFS as the editor shows it: minus the depth
    {"attack", 1, 100, "ms", {}},
    {"release", 1, 500, "ms", {}},
    {"make_up", 0, 48, "db", {}},
};

class Lv2Description : public ::testing::Test {
 protected:
  // Only the plug-in's bundle is loaded, not the system's installed plug-ins; a failed ASSERT here
  // ends the test before its body runs.
  void SetUp() override {
    mWorld = lilv_world_new();
    // A bundle URI names a directory, hence the trailing slash.
    LilvNode* bundle = lilv_new_file_uri(mWorld, nullptr, TUNDRAX_LV2_BUNDLE "/");
    lilv_world_load_bundle(mWorld, bundle);
    lilv_node_free(bundle);
    LilvNode* uri = lilv_new_uri(mWorld, "urn:orvalline:tundrax");
    // The plugin pointer belongs to the world and stays valid until TearDown frees it.
    mPlugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(mWorld), uri);
    lilv_node_free(uri);
    ASSERT_NE(mPlugin, nullptr);
  }
  void TearDown() override { lilv_world_free(mWorld); }

  // Returns a new node that the caller must free, as portIsA and portIs do.
  LilvNode* uri(const char* text) { return lilv_new_uri(mWorld, text); }
  bool portIsA(const LilvPort* port, const char* portClass) {
    LilvNode* node = uri(portClass);
    const bool is = lilv_port_is_a(mPlugin, port, node);
    lilv_node_free(node);
    return is;
  }
  bool portIs(const LilvPort* port, const char* property) {
    LilvNode* node = uri(property);
    const bool has = lilv_port_has_property(mPlugin, port, node);
    lilv_node_free(node);
    return has;
  }

  // Equality is exact: the table bounds are whole numbers, and each default is cast to float the
  // same way as the stored value.
  void expectRange(const LilvPort* port, float def, float min, float max) {
    LilvNode *defNode = nullptr, *minNode = nullptr, *maxNode = nullptr;
    lilv_port_get_range(mPlugin, port, &defNode, &minNode, &maxNode);
    ASSERT_TRUE(defNode && minNode && maxNode);
    EXPECT_EQ(lilv_node_as_float(defNode), def);
    EXPECT_EQ(lilv_node_as_float(minNode), min);
    EXPECT_EQ(lilv_node_as_float(maxNode), max);
    lilv_node_free(defNode);
    lilv_node_free(minNode);
    lilv_node_free(maxNode);
  }
  // The port's units:unit URI, or empty.
  std::string unitOf(const LilvPort* port) {
    LilvNode* predicate = uri(LV2_UNITS__unit);
    LilvNodes* units = lilv_port_get_value(mPlugin, port, predicate);
    // lilv_port_get_value gives null when the port has no unit; only the first unit is read.
    const std::string unit = units ? lilv_node_as_uri(lilv_nodes_get_first(units)) : "";
    lilv_nodes_free(units);
    lilv_node_free(predicate);
    return unit;
  }

  LilvWorld* mWorld = nullptr;
  const LilvPlugin* mPlugin = nullptr;
};

TEST_F(Lv2Description, ControlPortsFollowTheParameterTable) {
  ASSERT_EQ(lilv_plugin_get_num_ports(mPlugin), lv2test::kNumPorts);
  // The VST2 plug-in is opened only to compare each port name with the name it reports to its
  // host.
  auto vst = e2e::openTundrax();
  for (uint32_t i = 0; i < lv2test::kNumParams; ++i) {
    SCOPED_TRACE(kTable[i].symbol);
    const LilvPort* port = lilv_plugin_get_port_by_index(mPlugin, lv2test::kFirstParamPort + i);
    EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(mPlugin, port)), kTable[i].symbol);
    LilvNode* name = lilv_port_get_name(mPlugin, port);
    EXPECT_EQ(lilv_node_as_string(name), vst->paramName(static_cast<int32_t>(i)));
    lilv_node_free(name);

    // The threshold's default depth, 0, is its port's default negated too.
    expectRange(port, static_cast<float>(e2e::kDefaults[i]), kTable[i].min, kTable[i].max);
    // An empty suffix means no unit property; otherwise "db" must become the full LV2 unit URI,
    // the same as LV2_UNITS__db.
    EXPECT_EQ(unitOf(port), *kTable[i].unit ? std::string(LV2_UNITS_PREFIX) + kTable[i].unit : "");

    // The first three ports (the bypasses) are toggles, the first twelve (bypasses and band steps)
    // are integers, and enumeration holds exactly where the table lists labels.
    EXPECT_EQ(portIs(port, LV2_CORE__toggled), i < 3);
    EXPECT_EQ(portIs(port, LV2_CORE__integer), i < 12);
    EXPECT_EQ(portIs(port, LV2_CORE__enumeration), !kTable[i].scalePoints.empty());
    // Points are keyed by value and looked up at 0, 1, 2; a point at any other value leaves an
    // empty lookup, so its label comparison fails.
    std::map<float, std::string> points;
    LilvScalePoints* scalePoints = lilv_port_get_scale_points(mPlugin, port);
    LILV_FOREACH(scale_points, it, scalePoints) {
      const LilvScalePoint* point = lilv_scale_points_get(scalePoints, it);
      points[lilv_node_as_float(lilv_scale_point_get_value(point))] =
          lilv_node_as_string(lilv_scale_point_get_label(point));
    }
    lilv_scale_points_free(scalePoints);
    ASSERT_EQ(points.size(), kTable[i].scalePoints.size());
    for (std::size_t step = 0; step < points.size(); ++step) {
      EXPECT_EQ(points[static_cast<float>(step)], kTable[i].scalePoints[step]);
    }
  }
  vst->close();

  const LilvPort* reduction = lilv_plugin_get_port_by_index(mPlugin, lv2test::kGainReductionPort);
  const LilvPort* level = lilv_plugin_get_port_by_index(mPlugin, lv2test::kOutputLevelPort);
  EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(mPlugin, reduction)), "gain_reduction");
  EXPECT_STREQ(lilv_node_as_string(lilv_port_get_symbol(mPlugin, level)), "output_level");
  EXPECT_TRUE(portIsA(level, LV2_CORE__OutputPort) && portIsA(level, LV2_CORE__ControlPort));
  // At rest (before the first cycle a host shows the default): no reduction, and silence.
  expectRange(reduction, 0.0f, 0.0f, 48.0f);
  expectRange(level, -48.0f, -48.0f, 0.0f);
  EXPECT_EQ(unitOf(reduction), LV2_UNITS__db);
  EXPECT_EQ(unitOf(level), LV2_UNITS__db);
  EXPECT_FALSE(lilv_plugin_has_latency(mPlugin));
}

// Collects a preset's port values by symbol.
void CollectValue(const char* symbol, void* data, const void* value, uint32_t size, uint32_t) {
  // Only four-byte values are read as floats; other sizes are skipped, so such a port is missing
  // from the map and the size check fails.
  if (size == sizeof(float)) {
    (*static_cast<std::map<std::string, float>*>(data))[symbol] = *static_cast<const float*>(value);
  }
}

TEST_F(Lv2Description, PresetsAreTheFactoryPrograms) {
  lv2test::UridMap urids;
  LilvNode* presetClass = uri("http://lv2plug.in/ns/ext/presets#Preset");
  LilvNodes* presets = lilv_plugin_get_related(mPlugin, presetClass);
  EXPECT_EQ(lilv_nodes_size(presets), static_cast<unsigned>(e2e::kNumPrograms));
  int found = 0;
  for (int p = 0; p < e2e::kNumPrograms; ++p) {
    SCOPED_TRACE(e2e::kProgramNames[p]);
    LilvState* state = nullptr;
    // For each expected program, every preset is loaded and matched by label; states that don't
    // match are freed.
    LILV_FOREACH(nodes, it, presets) {
      const LilvNode* preset = lilv_nodes_get(presets, it);
      lilv_world_load_resource(mWorld, preset);
      LilvState* candidate = lilv_state_new_from_world(
          mWorld, reinterpret_cast<LV2_URID_Map*>(urids.feature()->data), preset);
      if (candidate && std::string(lilv_state_get_label(candidate)) == e2e::kProgramNames[p]) {
        state = candidate;
        break;
      }
      lilv_state_free(candidate);
    }
    ASSERT_NE(state, nullptr);
    ++found;
    std::map<std::string, float> values;
    lilv_state_emit_port_values(state, CollectValue, &values);
    lilv_state_free(state);
    ASSERT_EQ(values.size(), lv2test::kNumParams);
    for (uint32_t i = 0; i < lv2test::kNumParams; ++i) {
      // Ports 3 to 11 are the band steps and take the program's steps; every other port must keep
      // its default.
      const double expected = i >= 3 && i < 12 ? e2e::kPresetSteps[p][i - 3] : e2e::kDefaults[i];
      EXPECT_EQ(values[kTable[i].symbol], static_cast<float>(expected)) << kTable[i].symbol;
    }
  }
  EXPECT_EQ(found, e2e::kNumPrograms);
  lilv_nodes_free(presets);
  lilv_node_free(presetClass);
}

}  // namespace
