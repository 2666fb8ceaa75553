// The bundle as a host finds it: the module where hosts look for it inside the bundle (its exports
// are checked with the other formats' in tests/e2e), and a factory describing one dynamics
// effect and its controller with our identity.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "TundraxVersion.h"
#include "tests/vst3/Vst3TestSupport.h"

namespace vst3test {
namespace {

TEST(Vst3Module, TheModuleIsWhereHostsLookInsideTheBundle) {
  EXPECT_EQ(std::filesystem::path(TUNDRAX_VST3_BINARY),
            std::filesystem::path(Bundle()) / "Contents/x86_64-linux/Tundrax.so");
}

TEST(Vst3Module, FactoryDescribesADynamicsEffectAndItsController) {
  Module module(Bundle());
  IPluginFactory3& factory = module.Factory();
  PFactoryInfo info{};
  ASSERT_EQ(factory.getFactoryInfo(&info), kResultOk);
  EXPECT_STREQ(info.vendor, "Orvalline");
  EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);
  ASSERT_EQ(factory.countClasses(), 2);

  PClassInfo2 classes[2] = {};
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(factory.getClassInfo2(i, &classes[i]), kResultOk);
    EXPECT_STREQ(classes[i].name, "Tundrax");
    EXPECT_STREQ(classes[i].vendor, "Orvalline");
    EXPECT_STREQ(classes[i].version, kTundraxVersionText);
    EXPECT_EQ(classes[i].cardinality, kManyInstances);
    PClassInfoW wide{};
    ASSERT_EQ(factory.getClassInfoUnicode(i, &wide), kResultOk);
    EXPECT_EQ(Utf8(wide.name), "Tundrax");
    EXPECT_EQ(std::memcmp(wide.cid, classes[i].cid, 16), 0);
  }
  EXPECT_STREQ(classes[0].category, "Audio Module Class");
  EXPECT_STREQ(classes[0].subCategories, "Fx|Dynamics");
  EXPECT_EQ(classes[0].classFlags, 0u);  // the halves share memory: not distributable
  EXPECT_STREQ(classes[1].category, "Component Controller Class");

  PClassInfo beyond{};
  EXPECT_EQ(factory.getClassInfo(2, &beyond), kInvalidArgument);
  void* obj = &beyond;
  char unknown[16] = {1, 2, 3};
  EXPECT_NE(factory.createInstance(unknown, IComponent::kIid.bytes, &obj), kResultOk);
  EXPECT_EQ(obj, nullptr);
  // The controller is no component.
  EXPECT_EQ(factory.createInstance(classes[1].cid, IComponent::kIid.bytes, &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
}

}  // namespace
}  // namespace vst3test
