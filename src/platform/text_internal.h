#pragma once
// What the kit's core calls of the text area.
bool ReleaseFontHandle(int handle);
void ShutdownText();

// Handle accounting for leak checks, and the glyph atlases alive (in use or kept warm).
int LiveFontHandles();
int FontDoubleReleases();
int LiveFontAtlases();
