// The analog-in acquisition engine: starting, advancing in virtual time, and what it shows.
#pragma once

#include "simulator/state.h"

// Starts an acquisition with the device's analog-in settings as they are now.
void startAcquisition(Device& device);
// Stops the acquisition; the last fetch stays readable.
void stopAcquisition(Device& device);
// One status with read data: advances the clock by the poll interval, or to the device's
// next sample when that comes later, and takes in what the acquisition gathered meanwhile.
void fetchAcquisition(Device& device);
// The state code (DwfState) the acquisition shows now.
unsigned char acquisitionStateCode(const Acquisition& acquisition);
// The state code of an acquisition phase, for the scope and the logic analyzer alike.
unsigned char phaseStateCode(int phase);
