#pragma once
// What the kit's core calls of the text area.
bool ReleaseFontHandle(int handle);
void ShutdownText();
