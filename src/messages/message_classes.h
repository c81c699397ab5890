#pragma once

namespace qel {

// Registers the stored classes of the messages folder ("Report",
// "Message"); once per run, before any of their files is read. The sweeps
// of this folder call it themselves as well.
void RegisterMessageClasses();

} // namespace qel
