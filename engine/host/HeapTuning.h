#pragma once
// Mesa's software renderer allocates and frees large blocks every frame. glibc's default
// heap trimming hands that memory back to the system each time and takes it again the next
// frame, which costs a 540x960 scene most of its frame rate. The window raises the thresholds
// once at start.
namespace eng {

void KeepHeapForRendering();

}  // namespace eng
