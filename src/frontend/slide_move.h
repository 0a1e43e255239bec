#pragma once
// The eased mover the front-end scenes slide their panels with: started toward a point over a
// number of frames, stepped once per scene update, it slows evenly and comes to rest at the end.
// The position is taken at the step count before it advances, so the first step stays put and
// the mover rests a little short of its target (99 % of the way for a 10-frame move).

class Slide_move {
 public:
  // Starts a move from the current point; a move started again before it ends goes on from there.
  void Start(double target_x, double target_y, int frames);
  // Once per scene update, after the scene's own input. An idle mover stays where it is.
  void Step();

  bool active = false;
  int t = 0;
  int duration = 0;
  double start_x = 0, start_y = 0;
  double accel_x = 0, accel_y = 0;
  double speed_x = 0, speed_y = 0;
  double distance_x = 0, distance_y = 0;
  double base_x = 0, base_y = 0;
  float x = 0, y = 0;
};
