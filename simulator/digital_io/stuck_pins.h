// An injected fault of the digital pins: a pin whose input reads one level whatever drives it,
// as a damaged input stage does. What the pin's own output drives still reaches the pins
// wired to it.
#pragma once

#include <cstdint>

// word (bit k DIO k) as the pins read with the stuck ones at their levels.
uint32_t withStuckPins(uint32_t word);
// The pins of mask read level from now on (mask 0 frees them). Returns false, changing nothing,
// for a mask that is no whole number from 0 to 0xFFFF.
bool setStuckPins(int level, double mask);
