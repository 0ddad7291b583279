// The render tests' private X server, shared with this program (each test folder builds its
// own program, so the helper is compiled in here too).
#include "render/xvfb_display.cpp"
