#pragma once
// What the circular and rectangular bullet pools share when they draw: the bullet graphics lookup,
// their own blend numbering (1.0 additive, 2.0 alpha, 3.0 flicker, which is not the kit's), the
// flicker parameters and the sampling restore.

// The handle of a bullet kind and colour, or -1 (nothing drawn) when either lies outside the table:
// move files and one boss attack (colour -1) pass such values.
int Bullet_graph(int kind, int colour);

// Sets the kit's blend for blend 1.0 (additive) and 2.0 (alpha); any other value changes nothing.
void Set_bullet_blend(float blend, float alpha);

// The first flicker pass of a round bullet from a draw r of RandomUpTo(10000): 45..255.
int Bullet_flicker_param(int r);
// The same for a rectangular bullet: -55..255 (the kit clamps the low end at 0).
int Rect_flicker_param(int r);

// The sampling the player chose: bilinear for colour mode 0, nearest otherwise.
void Restore_sampling();
