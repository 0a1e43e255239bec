#pragma once
// The background's part of a play pass, drawn first: in full in every pass, as it draws random
// numbers, but left unrasterised where bomb 0's opaque screen covers it later in the same pass.
class Effect_main;
class Stage_back;

// Draws the background; its draws clipped within the field change no pixel while the effects'
// screen covers the target, unless the background reads the target in this pass.
void Draw_background_pass(Stage_back& background, const Effect_main& effects);
