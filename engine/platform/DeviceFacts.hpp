#pragma once
// What the device says about itself: the app's version, the model, the operating system,
// the user's language, a fresh random device identifier and, where the platform has one,
// the advertising identifier. The composition root installs the platform's facts; until
// then (and in tests that install none) a stand-in answers that knows only the version.
//
// Every call is made and answered on the main thread.

#include <functional>
#include <memory>
#include <string>

namespace engine {

class DeviceFacts {
 public:
  virtual ~DeviceFacts() = default;

  // The version of this build ("0.1.0").
  virtual std::string appVersion() const;
  virtual std::string model() const = 0;
  virtual std::string operatingSystem() const = 0;
  // The user's language as the system names it ("de_DE.UTF-8", "pt-BR", "C"); "" when unknown.
  virtual std::string locale() const = 0;
  // A new random identifier each call (a UUID of version 4); never a hardware identifier.
  // Whoever needs one identifier per installation keeps the first one it gets.
  virtual std::string newDeviceIdentifier() const;
  // Asks for the advertising identifier. False when the platform has none: `onAnswer` is
  // then never called. True when the answer will come later through `onAnswer`.
  virtual bool requestAdvertisingIdentifier(std::function<void(std::string)> onAnswer) = 0;

  // Replaces the facts (nullptr brings the stand-in back).
  static void install(std::unique_ptr<DeviceFacts> facts);
  static DeviceFacts& current();
};

}  // namespace engine
