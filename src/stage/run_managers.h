#pragma once
// The shared managers a run reads that no run carries into the next: the item and effect pools, the
// screen shake, the screen flash and slow motion. A run clears them when it is built and when it
// ends, so that it plays the same whatever ran before it in the process (other runs, the title's
// demonstrations, the replay room). The controller's key counts are not among them: they run on
// across scenes. Sound requests are not either: the play does not read them, and the pause menu's
// confirmation sound of a restart is requested in the pass that builds the new run.
//
// Clearing draws no random number and builds no manager: one that nothing has built yet is still as
// its constructor left it.
void Clear_run_managers();
