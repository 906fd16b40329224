/*
 * Keeps the handles through which a node's sequences are built, found and stopped. Copies of a
 * handle refer to the same sequence, so steps appended through GetSequence also reach the entry in
 * the list. Closing a sequence only forgets the open handle; the list entry remains for GetTween
 * and StopTweens.
 */
#include "game/rewards/Tamsel/Tweener.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"

namespace game::Tamsel {

engine::Tween Tweener::SetTween(const engine::Tween& t) {
  tween = t;
  return tween;
}

engine::Sequence Tweener::CreateSequence() {
  engine::Sequence s = engine::Sequence::create(gameObject());
  sequences.push_back(s);
  sequence = s;
  return s;
}

void Tweener::DestroySequence(const engine::Sequence& s) {
  engine::Sequence(s).kill(false);
  std::erase_if(sequences, [&](const engine::Sequence& x) { return x.handle() == s.handle(); });
  if (sequence && sequence->handle() == s.handle()) sequence.reset();
}

void Tweener::PauseSequence(const engine::Sequence& s) { engine::Sequence(s).pause(); }
void Tweener::ResumeSequence(const engine::Sequence& s) { engine::Sequence(s).play(); }

engine::Sequence Tweener::GetSequence() { return sequence ? *sequence : CreateSequence(); }

None Tweener::Sequence(std::initializer_list<Step>) {
  // Without this reset, the next step would be appended to the sequence just described.
  sequence.reset();
  return {};
}

void Tweener::StopTweens(bool all) {
  std::vector<engine::Sequence> kept;
  for (auto it = sequences.rbegin(); it != sequences.rend(); ++it) {
    if (!all && it->isActive() && it->stringId() == buttonAnimation)
      kept.insert(kept.begin(), *it);
    else
      it->kill(false);  // one that has completed already is only dropped from the list
  }
  // The walk runs newest first and inserts at the front, so the kept entries are again oldest
  // first.
  sequences = std::move(kept);
  sequence.reset();
}

// Unlike StopTweens, this makes no exception for the button animation.
void Tweener::PauseTweens() {
  for (auto& s : sequences) s.pause();
}

void Tweener::ResumeTweens() {
  for (auto& s : sequences) s.play();
}

void Tweener::StopTween() { tween.kill(false); }

std::optional<engine::Sequence> Tweener::GetTween(std::string_view name) const {
  // Searching from the back lets a newer sequence win when several share a name.
  for (auto it = sequences.rbegin(); it != sequences.rend(); ++it)
    if (it->isPlaying() && it->stringId() == name) return *it;
  return std::nullopt;
}

}  // namespace game::Tamsel
