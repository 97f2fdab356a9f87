#pragma once

// A core dump of the till would hold whatever was in its memory: a password
// being typed or checked. Called first thing in main, for the whole run.
namespace CoreDumps {

// No core file, and no other process of the same user may attach to this one
// or read its memory through /proc. True when both took effect.
bool switchOff();

} // namespace CoreDumps
