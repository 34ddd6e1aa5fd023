#ifndef FRAMEHOOKS_H
#define FRAMEHOOKS_H

// The shell stands above the features; what they ask of it (its windows, the catalogue's pages,
// new pages of the page container) reaches it through hooks in the floors below, installed here.
namespace FrameHooks {
// Called once at start-up, before the first window; calling it again is harmless.
void install();
} // namespace FrameHooks

#endif // FRAMEHOOKS_H
