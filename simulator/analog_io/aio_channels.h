// The analog I/O channels the simulated device reports: names, labels, nodes and limits.
#pragma once

#include "simulator/state.h"

// One node of an analog I/O channel.
struct AioNodeDescription {
    const char* name;
    const char* units;
    unsigned char type; // enable 1, voltage 2, current 3, temperature 5
    double setMinimum;
    double setMaximum;
    int setSteps; // 0 for a node that only reads
    double readMinimum;
    double readMaximum;
    int readSteps;
};

// One analog I/O channel.
struct AioChannelDescription {
    const char* name;
    const char* label;
    int nodeCount;
    AioNodeDescription nodes[kAioNodes];
};

extern const AioChannelDescription aioChannels[kAioChannels];

// What a node reads with the analog I/O as it is set (before any reading forced by
// dwfsimSetAnalogIOReading).
double aioNaturalReading(const AnalogIO& analogIO, int channel, int node);
// Takes new readings of every node, as FDwfAnalogIOStatus does.
void refreshAioReadings(AnalogIO& analogIO);
