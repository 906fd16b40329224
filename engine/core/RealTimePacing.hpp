#pragma once
// Keeps a headless run's game clock from running ahead of the wall clock while something
// waits for the outside world.
//
// A headless run steps the game by a fixed 1/60 s as fast as the machine allows, so a few
// seconds of game time pass in a few milliseconds. A wait measured in game time for an
// answer that arrives in real time (a network reply) would give up long before the answer
// could come. While at least one Hold is alive, Runtime::run paces each headless frame to at
// least its fixed step of real time; frames stepped by hand (Runtime::step, runFor) are never
// paced, so tests keep their game clock. A window already runs in real time.
//
// Holds are taken and dropped on the main thread.

namespace engine {

class RealTimePacing {
 public:
  class Hold {
   public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    // Drops the hold before the object goes (a second call does nothing).
    void release();
    bool held() const { return held_; }

   private:
    bool held_ = true;
  };

  // Some hold is alive.
  static bool active() { return holds_ > 0; }

 private:
  static inline int holds_ = 0;
};

}  // namespace engine
