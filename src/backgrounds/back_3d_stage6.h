#pragma once
// Stage 6's emblem clock is one value for the whole program; tests put it back as at start-up.
void Reset_stage6_emblem_clock();
