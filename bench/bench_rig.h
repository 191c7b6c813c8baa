#pragma once

#include <memory>
#include <string>
#include <vector>

#include "emulation/frame_buffer.h"
#include "model/project.h"

namespace velk::bench {

// The demo project opened as the program opens it, with two pictures of our
// own added: IMAGE 14, a 300 x 40 needle with soft edges, and IMAGE 15, a
// 100 x 100 picture whose alpha runs across it.
std::unique_ptr<Project> OpenDemo();

// Replaces page 1 with the elements of the statements.
void SetPage(Project& project, const std::vector<std::string>& statements);

// A page of `count` elements of mixed kinds, about 10,000 covered pixels
// each, spread over the screen; returns the pixels it covers in all.
long StressPage(Project& project, int count);

}  // namespace velk::bench
