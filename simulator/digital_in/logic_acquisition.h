// The logic analyzer's acquisition engine: starting, advancing in virtual time, what it shows.
#pragma once

#include "simulator/state.h"

// Starts an acquisition with the logic analyzer's settings as they are now.
void startLogic(Device& device);
// Stops it; the last samples stay readable.
void stopLogic(Device& device);
// One status with read data: moves the clock on by the poll interval (or to the next sample
// when that comes later) and takes in what came meanwhile.
void fetchLogic(Device& device);
// The DwfState the acquisition shows.
unsigned char logicStateCode(const LogicAcquisition& acquisition);
// Samples of the buffer valid now, samples still to come, and the write index.
int logicSamplesValid(const LogicAcquisition& acquisition);
int logicSamplesLeft(const LogicAcquisition& acquisition);
int logicIndexWrite(const LogicAcquisition& acquisition);
