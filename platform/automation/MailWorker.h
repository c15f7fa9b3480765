#pragma once
#include <functional>

// Runs a blocking mail call (network, a child program) on a worker thread
// while the calling thread keeps its event loop running: a stop button stays
// live and a dead server freezes no window. The call must show no window; an
// exception it raises is raised again here.
void RunMailBlocking(const std::function<void()>& call);
