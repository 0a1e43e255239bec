#pragma once
// A scene as the frame loop sees it. Scenes keep no destructors of their own: they release their
// kit handles in Finalize, and a scene deleted at program end leaves them to the kit's shut-down.
class Task {
 public:
  virtual ~Task() = default;
  virtual void Initialize() {}
  virtual void Finalize() {}
  virtual void Update() = 0;
  virtual void Draw() = 0;
};
