// The one random generator of the program. Every random choice draws from it
// in a fixed order, so a seed reproduces a whole run's choices.
#pragma once

#include <cstdint>

// state = state x 214013 + 2531011 (mod 2^32)
void SeedRandom(uint32_t seed);
// Advances the state; returns its bits 16 to 30 (0..32767).
int Random();
uint32_t RandomState();
// Back to the start state (the state a program starts with before seeding).
void ResetRandom();
