/*
 * Describes the plug-in's two classes, index 0 the processor and index 1 the controller. Three
 * forms of class description are offered, and all start from DescribeClass. Classes are created by
 * matching the class id, and the construction reference is handed over through queryInterface.
 * mContextMutex guards mHostContext, because createInstance hands it to each new controller while
 * setHostContext may replace it from another thread.
 */
#include "Vst3Factory.h"

#include <cstring>

#include "core/TextUtil.h"
#include "vst3/Vst3Controller.h"
#include "vst3/Vst3Ids.h"
#include "vst3/Vst3Processor.h"
#include "vst3/Vst3Text.h"

using namespace vst3;

namespace {

// Class 0 is the processor, class 1 its controller.
bool IsClassIndex(int32_t index) { return index == 0 || index == 1; }

// Any index other than 0 maps to the controller, so callers check IsClassIndex first.
const Uid& ClassIdOf(int32_t index) {
  return index == 0 ? vst3ids::kProcessorClassId : vst3ids::kControllerClassId;
}

const char* CategoryOf(int32_t index) {
  return index == 0 ? kAudioModuleClass : kComponentControllerClass;
}

// What every form of the class description starts with: all cleared, then the class's id,
// cardinality and category.
template <typename Info>
void DescribeClass(int32_t index, Info* info) {
  *info = {};
  // The 16 raw bytes of the class id are copied as they are.
  std::memcpy(info->cid, ClassIdOf(index).bytes, 16);
  info->cardinality = kManyInstances;
  CopyText(info->category, CategoryOf(index), sizeof info->category);
}

}  // namespace

Vst3Factory::Vst3Factory(Vst3PlugMaker maker, const Vst3ModuleInfo& info)
    : mMaker(maker), mInfo(info) {}

Vst3Factory::~Vst3Factory() { ReleaseHeld(mHostContext); }

tresult Vst3Factory::queryInterface(const char* iid, void** obj) {
  return AnswerQuery(iid, obj,
                     {Offer<FUnknown>(this), Offer<IPluginFactory>(this),
                      Offer<IPluginFactory2>(this), Offer<IPluginFactory3>(this)});
}

tresult Vst3Factory::getFactoryInfo(PFactoryInfo* info) {
  if (!info) return kInvalidArgument;
  *info = {};
  CopyText(info->vendor, mInfo.vendor, sizeof info->vendor);
  CopyText(info->url, vst3ids::kUrl, sizeof info->url);
  CopyText(info->email, vst3ids::kEmail, sizeof info->email);
  // kUnicode tells the host that getClassInfoUnicode gives the names.
  info->flags = PFactoryInfo::kUnicode;
  return kResultOk;
}

tresult Vst3Factory::getClassInfo(int32_t index, PClassInfo* info) {
  if (!info || !IsClassIndex(index)) return kInvalidArgument;
  DescribeClass(index, info);
  CopyText(info->name, mInfo.name, sizeof info->name);
  return kResultOk;
}

tresult Vst3Factory::getClassInfo2(int32_t index, PClassInfo2* info) {
  if (!info || !IsClassIndex(index)) return kInvalidArgument;
  DescribeClass(index, info);
  CopyText(info->name, mInfo.name, sizeof info->name);
  // Not distributable: the halves share the meter block in one process.
  info->classFlags = 0;
  // Only the processor carries sub-categories; the controller's stay empty.
  CopyText(info->subCategories, index == 0 ? vst3ids::kSubCategories : "",
           sizeof info->subCategories);
  CopyText(info->vendor, mInfo.vendor, sizeof info->vendor);
  CopyText(info->version, mInfo.version, sizeof info->version);
  CopyText(info->sdkVersion, vst3ids::kSdkVersion, sizeof info->sdkVersion);
  return kResultOk;
}

tresult Vst3Factory::getClassInfoUnicode(int32_t index, PClassInfoW* info) {
  if (!info || !IsClassIndex(index)) return kInvalidArgument;
  DescribeClass(index, info);
  // The text is cut to at most 64 UTF-16 units.
  CopyUtf16(info->name, mInfo.name, 64);
  CopyText(info->subCategories, index == 0 ? vst3ids::kSubCategories : "",
           sizeof info->subCategories);
  CopyUtf16(info->vendor, mInfo.vendor, 64);
  CopyUtf16(info->version, mInfo.version, 64);
  CopyUtf16(info->sdkVersion, vst3ids::kSdkVersion, 64);
  return kResultOk;
}

tresult Vst3Factory::createInstance(FIDString cid, FIDString iid, void** obj) {
  if (!obj) return kInvalidArgument;
  *obj = nullptr;
  // *obj has already been cleared, so even a rejected call leaves no stale pointer.
  if (!cid || !iid) return kInvalidArgument;
  FUnknown* object = nullptr;
  try {
    if (vst3ids::kProcessorClassId.Matches(cid)) {
      object = static_cast<IComponent*>(new Vst3Processor(mMaker));
    } else if (vst3ids::kControllerClassId.Matches(cid)) {
      // The lock stays held while the controller takes its own reference, so setHostContext cannot
      // release the context in between.
      std::lock_guard lock(mContextMutex);
      object = static_cast<IEditController*>(new Vst3Controller(mMaker, mHostContext));
    } else {
      return kInvalidArgument;
    }
  } catch (...) {
    return kOutOfMemory;
  }
  // The host's reference comes from its query; the construction reference goes.
  const tresult result = object->queryInterface(iid, obj);
  // If the query fails, this drops the only reference taken here.
  object->release();
  return result;
}

tresult Vst3Factory::setHostContext(FUnknown* context) {
  // The addRef comes before the old context is released, so setting the same context twice keeps
  // it alive.
  if (context) context->addRef();
  std::lock_guard lock(mContextMutex);
  ReleaseHeld(mHostContext);
  mHostContext = context;
  return kResultOk;
}
