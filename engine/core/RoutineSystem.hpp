#pragma once
// Runs the timed routines (see Routine.hpp): once per frame, after the components' update,
// it resumes every routine whose wait is over, in the order they were started, and ends
// those whose owner is gone. One exists per Runtime; creating it starts afresh.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Routine.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

class RoutineSystem : public System {
 public:
  RoutineSystem();
  ~RoutineSystem() override;
  RoutineSystem(const RoutineSystem&) = delete;
  RoutineSystem& operator=(const RoutineSystem&) = delete;

  // The live system, or nullptr.
  static RoutineSystem* current() { return current_; }

  const char* name() const override { return "routine"; }
  void advance(float dt) override;
  // Ends every routine before the runtime destroys the objects.
  void shutdown() override { stopAll(); }

  RoutineId start(Component& owner, Routine routine);
  void stop(RoutineId id);
  void stopAll(const Component& owner);
  void stopAll();
  bool isRunning(RoutineId id) const;
  // Routines started and not yet ended.
  std::size_t count() const;

 private:
  struct Entry {
    RoutineId id = 0;
    std::weak_ptr<Component> owner;
    const Component* ownerKey = nullptr;
    Routine::Handle handle;
    bool ended = false;
  };
  // Resumes the routine if its innermost wait is over; false once it has ended.
  bool resume(std::size_t index);
  bool ownerGone(const Entry& e) const;
  void end(Entry& e);
  void collect();

  static inline RoutineSystem* current_ = nullptr;
  std::vector<Entry> entries_;
  RoutineId nextId_ = 1;
  int depth_ = 0;  // > 0 while a routine runs: frames are destroyed only afterwards
  bool dirty_ = false;
};

}  // namespace engine
