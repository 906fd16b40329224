/*
 * Forwards each timeline step to the TweenManager, identifying both the sequence and the added
 * step by handle. The placement argument is what separates append, join and insert. No timeline
 * data is kept here, so copies of a Sequence edit the same timeline, and each adding method
 * returns the object itself for chaining.
 */
#include "engine/tween/Sequence.hpp"

namespace engine {

Sequence Sequence::create(const TweenTarget& target) { return Sequence(TweenManager::get().createSequence(target)); }

Sequence& Sequence::append(const Tween& tween) {
  TweenManager::get().addToSequence(handle_, tween.handle(), TweenManager::Placement::Append);
  return *this;
}
Sequence& Sequence::append(const Sequence& sequence) {
  TweenManager::get().addToSequence(handle_, sequence.handle(), TweenManager::Placement::Append);
  return *this;
}
Sequence& Sequence::join(const Tween& tween) {
  TweenManager::get().addToSequence(handle_, tween.handle(), TweenManager::Placement::Join);
  return *this;
}
Sequence& Sequence::join(const Sequence& sequence) {
  TweenManager::get().addToSequence(handle_, sequence.handle(), TweenManager::Placement::Join);
  return *this;
}
// Only the insert placement passes a time; append and join leave that argument at its default.
Sequence& Sequence::insert(float at, const Tween& tween) {
  TweenManager::get().addToSequence(handle_, tween.handle(), TweenManager::Placement::Insert, at);
  return *this;
}
Sequence& Sequence::insert(float at, const Sequence& sequence) {
  TweenManager::get().addToSequence(handle_, sequence.handle(), TweenManager::Placement::Insert, at);
  return *this;
}
Sequence& Sequence::appendInterval(float seconds) {
  TweenManager::get().addInterval(handle_, seconds);
  return *this;
}

}  // namespace engine
