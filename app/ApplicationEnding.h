#ifndef APPLICATIONENDING_H
#define APPLICATIONENDING_H

// Once the application object is being destroyed, Qt delivers no event to any thread, while its
// destructor waits for the shared thread pool: a pool task waiting in an event loop for a reply
// would wait forever (and spin on its socket). The flag turns true just before that, when the
// post routines run, so such waits can give up.
namespace ApplicationEnding {
// Starts watching for the end; cheap to call again.
void watch();
// The end has begun: the start-up sequence says so before it waits for the workers.
void begin();
bool isEnding();
// How often a waiting pool task should wake to look at the flag.
constexpr int checkIntervalMs = 100;
} // namespace ApplicationEnding

#endif // APPLICATIONENDING_H
