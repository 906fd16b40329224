#pragma once
// The desktop's device facts (Linux): the model from the firmware's product name, the
// operating system from os-release and the kernel, the user's language from the locale
// environment as gettext reads it. A desktop has no advertising identifier: the request is
// refused, so nothing waits for one.

#include "engine/platform/DeviceFacts.hpp"

namespace engine {

class DesktopDeviceFacts final : public DeviceFacts {
 public:
  std::string model() const override;
  std::string operatingSystem() const override;
  // LANGUAGE's first entry, unless the messages locale (LC_ALL, LC_MESSAGES, LANG, the
  // first one set) is "C" or "POSIX", which stand for no translation; else that locale.
  std::string locale() const override;
  bool requestAdvertisingIdentifier(std::function<void(std::string)> onAnswer) override;
};

}  // namespace engine
