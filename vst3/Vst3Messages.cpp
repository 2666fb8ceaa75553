/*
 * Sends a message between the plug-in's halves and checks message ids. SendMessage asks the host
 * application in the host context for a new IMessage, sets at most one integer attribute, notifies
 * the peer and releases its own reference.
 */
#include "Vst3Messages.h"

#include <cstring>

#include "vst3/Vst3Object.h"

namespace vst3 {

bool SendMessage(FUnknown* hostContext, IConnectionPoint* peer, const char* id, const char* key,
                 int64_t value) {
  if (!peer) return false;
  IHostApplication* host = QueryHost<IHostApplication>(hostContext);
  if (!host) return false;
  Uid cid = IMessage::kIid, iid = IMessage::kIid;
  void* obj = nullptr;
  // The message is created with IMessage's id both as class and as interface.
  const bool made = host->createInstance(cid.bytes, iid.bytes, &obj) == kResultOk && obj;
  host->release();
  if (!made) return false;
  auto* message = static_cast<IMessage*>(obj);
  message->setMessageID(id);
  IAttributeList* attributes = message->getAttributes();
  if (key && attributes) attributes->setInt(key, value);
  // With a key but no attribute list, nothing is sent.
  const bool sent = (!key || attributes) && peer->notify(message) == kResultOk;
  message->release();
  return sent;
}

bool MessageIs(IMessage* message, const char* id) {
  if (!message) return false;
  const char* messageId = message->getMessageID();
  return messageId && std::strcmp(messageId, id) == 0;
}

}  // namespace vst3
